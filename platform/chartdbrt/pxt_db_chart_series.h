// The data-aware chart series of the outside database chart library. Only its class matters here:
// the chart package registers it on the palette.
#pragma once

#include "platform/qz_export.h"
#include "platform/rtl/component.h"

namespace qz {

class QZ_EXPORT TPXTDBChartSeries : public rtl::Component {
  QZ_CLASS(TPXTDBChartSeries)

 public:
  explicit TPXTDBChartSeries(rtl::Component* owner = nullptr);
  ~TPXTDBChartSeries() override;
};

}  // namespace qz
