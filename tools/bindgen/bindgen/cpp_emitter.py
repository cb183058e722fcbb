"""Writes the C++ header and source of one Google binding unit.

The header declares the typed facade only: data classes with one-line accessors, operation records
nested in the service class with fluent setters, and the service class with its scope constants and
factories. Descriptor strings, configuration strings, reference arrays and registration nodes live in
the source, so including a binding stays cheap. A second, tiny header declares the service's class
reference alone (ServiceClass()), for code that names the classes of many services without using
their types: the design-time palette, where including every facade would cost gigabytes of compiler
memory. The parts shared with the other API kinds are in cpp_runtime and service_emitter; those of
the Google service base are in GOOGLE below.

Each unit's types live in a namespace of their own, qz::google::<api in lower case>: the units of one
package declare data classes of the same name (TQZEmpty, TQZOperation) and a few name classes after
runtime types (TQZHttpRequest), which the unit namespace keeps apart.
"""

import re

from . import cpp_runtime as rt
from . import descriptors, service_emitter
from .definition import DefinitionError

GOOGLE = {
    "header_includes": ['"core/QZ.Connection.DataTypes.h"', '"bindings/google/gapicore/QZ.Connection.Google.h"',
                        '"platform/qz_export.h"'],
    "base": "TQZGoogleService",
    "state_ref": "&TQZGoogleState::ClassRef",
}

# Runtime names the generated code uses unqualified inside the unit namespace; a data class of the
# same name would hide them.
RESERVED_CLASS_NAMES = {"TQZTypeNode", "TQZTypeInfo", "TQZRef", "TQZTypeFunc", "TQZExecProc", "TQZValueHolder",
                        "TQZGoogleService", "TQZGoogleState"}


# Appended to the unit's name: the header of the service's class reference alone.
CLASS_HEADER_SUFFIX = "_class.h"


def unit_namespace(api):
    """The C++ namespace of a unit: 'qz::google::accessapproval'."""
    return "qz::google::" + api.api.lower()


class UnitWriter(service_emitter.UnitWriter):
    hand_written_access = False
    record_type_comment = ["// The type of an operation record or of the service class."]
    download_body = ["  qz::TQZHttpRequest http = FRequest.Configure();", '  http.Query("alt", "media");',
                     "  http.Execute(*download.CheckStream());"]

    def __init__(self, api, definition_path, include_dir=None):
        clash = RESERVED_CLASS_NAMES.intersection(c.name for c in api.classes)
        if clash:
            raise DefinitionError(f"{api.api}: data classes named like runtime types: {sorted(clash)}")
        super().__init__(api, definition_path, GOOGLE["base"], unit_namespace(api))
        self.include_dir = include_dir or f"bindings/google/{api.deliverable}"

    def header(self):
        return self.unit_header(f"typed binding of the Google {self.api.api} API, namespace {self.ns}.",
                                GOOGLE["header_includes"])

    def class_header(self):
        api, svc = self.api, self.svc
        lines = self.banner(api.unit, f"the class reference of {svc} alone, without the typed binding.")
        lines += ["#pragma once", "", '#include "platform/qz_export.h"', "",
                  "namespace qz::rtl {", "class ClassInfo;", "}  // namespace qz::rtl", "",
                  f"namespace {self.ns} {{", "",
                  f"// {svc}::StaticClass(), for code that names the class and needs none of the unit's types.",
                  "QZ_EXPORT const rtl::ClassInfo& ServiceClass();", "", f"}}  // namespace {self.ns}", ""]
        return "\n".join(lines)

    def source(self):
        own = f"{self.include_dir}/{self.api.unit}"
        return self.unit_source(f"descriptors, registration and operations of the {self.api.api} binding.",
                                own + ".h", [own + CLASS_HEADER_SUFFIX])

    def constructor_definition(self):
        return super().constructor_definition() + [
            f"const rtl::ClassInfo& ServiceClass() {{ return {self.svc}::StaticClass(); }}", ""]

    @staticmethod
    def class_descriptor(cls):
        return descriptors.data_class(cls)

    def service_descriptor(self):
        return descriptors.service(self.api)

    def result_type(self, op):
        """An object result is an owned data object; a list or map is a record held by value."""
        if op.result.kind == "class":
            return op.result.name, True
        return rt.cpp_type(op.result), False

    def description(self, op):
        return operation_description(op)

    def ref(self, ref, op=None):
        if ref == ("type", "TQZGoogleState"):
            return GOOGLE["state_ref"]
        return super().ref(ref, op)

    def executed_by_runtime(self, op):
        # An upload goes through the service's upload forms, for the exec procedure too.
        return op.media != "upload" and super().executed_by_runtime(op)

    def execute_body(self, op):
        if op.media != "upload":
            return super().execute_body(op)
        lines = ["  const QZString upload_type = QZObject::TData::GetS(FRequest.Data(), 0);",
                 f"  auto* service = QZObject::TData::CheckedCast<{self.svc}>(FRequest.Service());"]
        if op.result_kind == "none":
            return lines + ["  service->Upload(upload_type, FRequest);"]
        return lines + [f"  {self.returned_type(op)} result;",
                        "  service->ExecuteUpload(upload_type, FRequest, result);", "  return result;"]


def operation_description(op):
    """The operation's own description, or its method and path where the definition has none."""
    if op.description is not None:
        return op.description
    names = [p.name for p in op.params]
    path = re.sub(r"<(\+?)(\d+)>", lambda m: "{" + m.group(1) + names[int(m.group(2))] + "}", op.path)
    return f"{op.method} {path}"
