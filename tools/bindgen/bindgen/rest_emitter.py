"""Writes the one C++ unit of a plain REST API definition (rest_definition).

The header declares the data classes (derived from QZObject or from their base class) with one-line
accessors, then the service component with its scope constants, one nested operation record per
operation and the factories. The source holds descriptors, configuration strings, registration nodes,
the constructor and the Execute forms. The unit's types live in a namespace of their own,
qz::<unit's last name in lower case>, since other packages declare classes of the same names. The
service's state class and RefreshAccess are written by hand in the support header the file names.
"""

from . import descriptors, service_emitter


def unit_namespace(api):
    """'qz::boxnet' for QZ.Connection.BoxNet."""
    return "qz::" + api.unit.rsplit(".", 1)[-1].lower()


def class_descriptor(c):
    return descriptors.derived_class(c, c.subtype_field)


_RESULT = descriptors.class_result({"object": "@", "none": "V", "download": "W"})


def service_descriptor(api):
    return descriptors.service_descriptor(api, ("state",), _RESULT)


class UnitWriter(service_emitter.UnitWriter):
    download_body = ["  FRequest.Configure().Execute(*download.CheckStream());"]

    def __init__(self, api, definition_path):
        super().__init__(api, definition_path, "TQZRestService", unit_namespace(api))

    def files(self):
        return [(self.api.unit + ".h", self.header()), (self.api.unit + ".cpp", self.source())]

    def header(self):
        return self.unit_header(f"typed binding of the {self.svc} service, namespace {self.ns}.",
                                ['"core/QZ.Connection.DataTypes.h"', f'"{self.api.support_header}"',
                                 '"platform/qz_export.h"'])

    def source(self):
        return self.unit_source(f"descriptors, registration and operations of the {self.svc} binding.",
                                self.api.header)

    @staticmethod
    def class_descriptor(c):
        return class_descriptor(c)

    def service_descriptor(self):
        return service_descriptor(self.api)

    def result_type(self, op):
        return op.result.name, True
