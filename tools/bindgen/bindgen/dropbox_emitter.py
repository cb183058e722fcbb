"""Writes the C++ units of the Dropbox binding.

QZ.Connection.DropBoxTypes declares one class per struct (derived from QZObject or from its base
struct) and per union (derived from QZUnion) with one-line accessors; its source holds the
descriptors and registration nodes. QZ.Connection.DropBox declares the service component
TQZDropBox with its scope constants, one nested operation record per route and the factories; its
source holds configuration strings, descriptions, descriptors, nodes, the constructor and the
Execute forms. The component's RefreshAccess and TQZDropBoxState are written by hand beside the
generated units (bindings/dropbox/).
"""

from . import cpp_runtime as rt
from . import dropbox_descriptors as dd
from .definition import TypeExpr
from .service_emitter import RECORD_TYPE, ServiceWriter

TYPES_NS = "unit_DropBoxTypes"  # file-scope names of the sources, unique per unit (unity-safe)
SERVICE_NS = "unit_DropBox"
# Declares what the generated sources define for the hand-written code and the tests (hosts, node
# tables).
GENERATED_DECLARATIONS = '"bindings/dropbox/internal/dropbox_generated.h"'
# The setters taking an object are defined in the sources: a user includes the whole binding, and
# its 306 inline ones made a syntax-only compile of the header about four times the core headers'
# cost (Google units are included one API at a time, and their ~9,000 such setters would cost
# 3.5 MB of library out of line).
SETTERS_OUT_OF_LINE = True
SERVICE_INCLUDES = ['"bindings/dropbox/QZ.Connection.DropBoxTypes.h"', '"bindings/dropbox/dropbox_state.h"',
                    '"core/QZ.Connection.DataTypes.h"', '"core/QZ.Connection.Http.h"', '"platform/qz_export.h"']


class TypesUnitWriter:
    """QZ.Connection.DropBoxTypes: the 304 data classes."""

    def __init__(self, api, definition_path):
        self.api, self.definition_path = api, definition_path
        self.unions = {t.name for t in api.types if t.kind == "union"}

    def header(self):
        api = self.api
        lines = rt.banner(api.unit_types, "the data classes of the Dropbox API v2 binding, structs and unions.",
                           self.definition_path)
        lines += ["#pragma once", "", "#include <memory>", "",
                  '#include "core/QZ.Connection.DataTypes.h"', '#include "platform/qz_export.h"', "",
                  "namespace qz {", ""] + rt.forward_declarations(api.types)
        deferred = []
        for t in rt.declaration_order(api.types):
            decl, later, _ = self.class_declaration(t)
            lines += decl
            deferred += later
        lines += rt.deferred_accessors(deferred) + ["}  // namespace qz", ""]
        return "\n".join(lines)

    def class_declaration(self, t):
        if t.kind == "union":
            return rt.class_declaration(t.name, "QZUnion", t.tags, self.unions, SETTERS_OUT_OF_LINE)
        return rt.class_declaration(t.name, t.base.name if t.base else "QZObject", t.members, self.unions,
                                    SETTERS_OUT_OF_LINE)

    def source(self):
        api = self.api
        lines = rt.banner(api.unit_types, "descriptors and registration nodes of the Dropbox data classes.",
                           self.definition_path)
        lines += [f'#include "bindings/dropbox/{api.unit_types}.h"', "",
                  f"#include {GENERATED_DECLARATIONS}", "", "namespace qz {",
                  f"namespace {TYPES_NS} {{", "",
                  f"constexpr char kTagField[] = {rt.c_string(dd.TAG_FIELD)};", ""]
        nodes = []
        for t in api.types:
            text, refs = dd.data_type(t)
            lines.append(rt.refs_array(t.name, [rt.data_ref(r, {dd.TAG_FIELD: "kTagField"}) for r in refs]))
            nodes.append(rt.node_definition(t.name, api.unit_types, text, f"{TYPES_NS}::kRefs_{t.name}",
                                            api.date_time_form))
        lines += ["", f"}}  // namespace {TYPES_NS}", ""] + nodes + [""]
        lines += _node_table("DataTypeNodes", [t.name for t in api.types])
        lines += rt.out_of_line_accessors([d for t in api.types for d in self.class_declaration(t)[2]])
        return "\n".join(lines + ["}  // namespace qz", ""])


def _node_table(function, owners):
    """The definition of dropbox_internal::<function>(), which lists the nodes of `owners`."""
    return ([f"std::span<const TQZTypeNode* const> dropbox_internal::{function}() {{",
             "  static constexpr const TQZTypeNode* kNodes[] = {"] +
            [f"      &{owner}::type_node," for owner in owners] + ["  };", "  return kNodes;", "}", ""])


class ServiceUnitWriter(ServiceWriter):
    """QZ.Connection.DropBox: TQZDropBox, its operation records and factories."""

    host_ref = "dropbox_internal::kApiHost"
    setters_out_of_line = SETTERS_OUT_OF_LINE
    refs_scope = SERVICE_NS + "::"
    download_body = ["  TQZHttpRequest http = FRequest.Configure();", "  http.Execute(*download.CheckStream());"]

    def __init__(self, api, definition_path):
        super().__init__(api, definition_path, api.base_class)

    def header(self):
        api, svc = self.api, self.svc
        lines = self.banner(api.unit, f"the Dropbox API v2 service component {svc} with one nested operation "
                                      "record per route.")
        lines += ["#pragma once", "", "#include <memory>", ""]
        lines += [f"#include {inc}" for inc in SERVICE_INCLUDES]
        lines += ["", "namespace qz {", ""] + self.service_declaration()
        return "\n".join(lines + ["}  // namespace qz", ""])

    def result_type(self, op):
        """An object result is owned; a list result is held by value."""
        if op.result_kind == "list":
            return f"QZList<{op.result.name}>", False
        return op.result.name, True

    def record_params(self, op):
        params = [] if op.arg is None else [("Arg", 0, TypeExpr("class", name=op.arg))]
        return params + ([("Data", 1, TypeExpr("U"))] if op.is_upload else [])

    def config_name(self, op, i):
        return f"kConf_{op.name}"

    def sends_credentials(self, op):
        """Only a route of the user's authentication is sent with the user's token: one of the app's
        goes with the app key and secret, one without authentication with nothing (Dropbox refuses
        a token there)."""
        return op.auth == "user"

    def configure_call(self, op):
        if op.auth == "app":
            return "dropbox_internal::AppAuthorized(FRequest)"
        return super().configure_call(op)

    def executed_by_runtime(self, op):
        """The runtime sends with the user's token or none; a route of the app's builds its own."""
        return op.auth != "app" and super().executed_by_runtime(op)

    def factory_definition(self, op):
        svc, rec = self.svc, op.record
        return [f"{svc}::{rec} {svc}::{op.factory}() {{",
                f"  return {rec}(QZRequest(this, TQZTypeInfo::GetRef({rec}::type_node)));", "}"]

    def source(self):
        api, svc = self.api, self.svc
        lines = self.banner(api.unit, "descriptors, registration and operations of the Dropbox binding.")
        lines += [f'#include "bindings/dropbox/{api.unit}.h"', "", f"#include {GENERATED_DECLARATIONS}",
                  '#include "bindings/dropbox/internal/app_authorization.h"',
                  '#include "core/internal/record_execute.h"', "", "#include <utility>", "", "namespace qz {", "",
                  "namespace dropbox_internal {",
                  f"extern const char kApiHost[] = {rt.c_string(api.hosts['API'])};",
                  f"extern const char kWebHost[] = {rt.c_string(api.hosts['web'])};",
                  "}  // namespace dropbox_internal", "", f"namespace {SERVICE_NS} {{", ""]
        lines += RECORD_TYPE + [""] + self.operation_strings()
        nodes = self.service_nodes(lines, dd.operation, dd.service(api))
        lines += ["", f"}}  // namespace {SERVICE_NS}", ""] + nodes + [""] + self.service_listing(SERVICE_NS)
        lines += _node_table("OperationNodes", [f"{svc}::{op.record}" for op in api.operations])
        lines += self.constructor_definition()
        for op in api.operations:
            lines += self.operation_definitions(op)
        return "\n".join(lines + ["}  // namespace qz", ""])


def write_units(api, definition_path):
    """(file name, text) of the four generated files."""
    types, service = TypesUnitWriter(api, definition_path), ServiceUnitWriter(api, definition_path)
    return [(api.unit_types + ".h", types.header()), (api.unit_types + ".cpp", types.source()),
            (api.unit + ".h", service.header()), (api.unit + ".cpp", service.source())]
