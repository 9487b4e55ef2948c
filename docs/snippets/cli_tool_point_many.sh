vantrel tool-point examples/tool_point_8.csv --precision 4 --svg /tmp/tool_point_residuals.svg
vantrel tool-point examples/tool_point_8.csv --json | grep -A4 '"toolPointSigma"'
