// The chart package's registration: the data-aware chart series on the page "PXT Chart".
#pragma once

namespace qz::design {

void RegisterChartDBComponents();

}  // namespace qz::design
