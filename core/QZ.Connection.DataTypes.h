// Unit QZ.Connection.DataTypes: the type registry and descriptor language, nullable values and
// any-values, data objects, tagged unions, lists and maps, uploads, downloads and value holders,
// and the runtime core's exceptions. Each concept has its own header under core/datatypes/.
#pragma once

#include "core/datatypes/any.h"
#include "core/datatypes/auth_token.h"
#include "core/datatypes/auth_ui.h"
#include "core/datatypes/errors.h"
#include "core/datatypes/list.h"
#include "core/datatypes/map.h"
#include "core/datatypes/nullable.h"
#include "core/datatypes/object.h"
#include "core/datatypes/ref_counted.h"
#include "core/datatypes/request.h"
#include "core/datatypes/rest_service.h"
#include "core/datatypes/service_state.h"
#include "core/datatypes/service_type_info.h"
#include "core/datatypes/type_info.h"
#include "core/datatypes/union.h"
#include "core/datatypes/upload_download.h"
#include "core/datatypes/value_data.h"
#include "core/datatypes/value_holder.h"
