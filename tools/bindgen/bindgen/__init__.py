"""Binding generator: turns API definition files into C++ binding units."""
