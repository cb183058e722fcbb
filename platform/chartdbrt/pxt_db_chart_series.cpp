#include "platform/chartdbrt/pxt_db_chart_series.h"

namespace qz {

QZ_DEFINE_COMPONENT_CLASS(TPXTDBChartSeries, rtl::Component)

TPXTDBChartSeries::TPXTDBChartSeries(rtl::Component* owner) : rtl::Component(owner) {}

TPXTDBChartSeries::~TPXTDBChartSeries() = default;

}  // namespace qz
