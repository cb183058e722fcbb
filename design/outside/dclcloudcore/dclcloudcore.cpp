// The package dclcloudcore: the expert that docks the API explorer in the host.
#include "design/outside/dclcloudcore/api_explorer_expert.h"
#include "platform/ide/package.h"

QZ_DESIGN_PACKAGE("dclcloudcore", {"QZ.Connection.ApiExplorerExpert", nullptr,
                                   &qz::design::UnregisterApiExplorerExpert,
                                   &qz::design::RegisterApiExplorerExpert})
