#include "design/registration/PXT_RegChartDB.h"

#include "platform/chartdbrt/pxt_db_chart_series.h"
#include "platform/ide/registry.h"

namespace qz::design {

void RegisterChartDBComponents() {
  ide::RegisterComponents("PXT Chart", {&TPXTDBChartSeries::StaticClass()});
}

}  // namespace qz::design
