// Marks the classes and functions a shared library exports; everything else stays hidden.
#pragma once

#define QZ_EXPORT __attribute__((visibility("default")))
