// The package dclchartdb: the data-aware chart series on the palette.
#include "design/registration/PXT_RegChartDB.h"
#include "platform/ide/package.h"

QZ_DESIGN_PACKAGE("dclchartdb",
                  {"PXT_RegChartDB", nullptr, nullptr, &qz::design::RegisterChartDBComponents})
