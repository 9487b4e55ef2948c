import vantrel

base = vantrel.base_from_points((10, 20, 30), (10, 25, 30), (0, 20, 30)).base
print(" ".join(f"{value:.3f}" for value in base))
