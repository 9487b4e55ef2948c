cat examples/tool_point.csv
vantrel tool-point examples/tool_point.csv --precision 4
