"""Reads a plain REST API definition ("kind": "rest-api") into a checked model.

Such a file describes one unit holding the data classes and the service component of an API that
is neither Google's nor Dropbox's (Box, say). Classes may derive from another class and may name
subtypes chosen by a member of the answer ("subtype_field"); operations are written as Google's are:
parameters by index, request configurations, a result. The service derives from TQZRestService and
names a state class that is written by hand, as is its RefreshAccess.
"""

import re

from .definition import (HOST_NAME, MAX_OWN_PROPERTIES, METHOD_LETTERS, DefinitionError, Member, Scope,
                         check_configurations, check_inheritance, data_property_name, parse_type, property_name,
                         read, require_strings)

RESULT_KINDS = ("object", "none", "download")


class DataClass:
    def __init__(self, name):
        self.name, self.base, self.subtype_field, self.subtypes, self.members, self.level = name, None, None, [], [], 0


class Param:
    def __init__(self, index, name, type_expr):
        self.index, self.name, self.type, self.setter = index, name, type_expr, property_name(name)


class Operation:
    def __init__(self, factory, params, configs, result_kind, result, description):
        self.factory, self.record = factory, "T" + factory
        self.params, self.configs = params, configs
        self.result_kind, self.result, self.description = result_kind, result, description


class RestApi:
    def __init__(self, raw, source="<definition>"):
        self.source = source
        if raw.get("kind") != "rest-api":
            raise DefinitionError(f"{source}: not a REST API definition")
        require_strings(raw, ("unit", "service_class", "state_class", "header", "support_header", "host",
                              "description"), source, allow_empty=False)
        self.unit, self.service_class, self.state_class = raw["unit"], raw["service_class"], raw["state_class"]
        self.header, self.support_header = raw["header"], raw["support_header"]
        if not self.header.endswith("/" + self.unit + ".h"):
            raise DefinitionError(f"{source}: the header is named after the unit")
        if not re.fullmatch(HOST_NAME, raw["host"]):
            raise DefinitionError(f"{source}: the host is a host name without scheme or path")
        self.host, self.description = raw["host"], raw["description"]
        self.scopes = Scope.read_all(raw["scopes"])
        self.classes = self._classes(raw["classes"])
        self.by_name = {c.name: c for c in self.classes}
        self.operations = [self._operation(o) for o in raw["operations"]]
        if len({o.factory for o in self.operations}) != len(self.operations):
            raise DefinitionError(f"{source}: two operations share a factory name")

    def _classes(self, raw_classes):
        names = [c["name"] for c in raw_classes]
        if len(set(names)) != len(names):
            raise DefinitionError(f"{self.source}: two classes share a name")
        known = set(names)
        by_name = {n: DataClass(n) for n in names}
        for raw in raw_classes:
            c = by_name[raw["name"]]
            if "base" in raw:
                if raw["base"] not in by_name:
                    raise DefinitionError(f"{self.source}: {c.name} derives from unknown {raw['base']}")
                c.base = by_name[raw["base"]]
            if raw.get("subtypes"):
                c.subtype_field = raw.get("subtype_field")
                if not c.subtype_field:
                    raise DefinitionError(f"{self.source}: {c.name} has subtypes but no subtype_field")
                for sub in raw["subtypes"]:
                    if sub["class"] not in by_name:
                        raise DefinitionError(f"{self.source}: {c.name} lists unknown subtype {sub['class']}")
                    c.subtypes.append((sub["tag"], by_name[sub["class"]]))
            for i, m in enumerate(raw["members"]):
                prop = m.get("property") or data_property_name(m["json"])
                if prop != data_property_name(m["json"]):
                    raise DefinitionError(f"{self.source}: {c.name}.{m['json']} departs from the naming rule")
                type_expr = parse_type(f"{self.source}: {c.name}", m["type"], known)
                c.members.append(Member(m["json"], type_expr, prop, i))
            if len(c.members) > MAX_OWN_PROPERTIES:
                raise DefinitionError(f"{self.source}: {c.name} has more than {MAX_OWN_PROPERTIES} members")
        classes = [by_name[n] for n in names]
        for c in classes:
            check_inheritance(c, self.source)
        return classes

    def _operation(self, raw):
        factory = raw["factory"]
        where = f"{self.source}: {factory}"
        known = set(self.by_name)
        params = []
        for i, p in enumerate(raw["params"]):
            params.append(Param(i, p["name"], parse_type(where, p["type"], known)))
        if len({p.setter for p in params}) != len(params):
            raise DefinitionError(f"{where}: two parameters share a setter name")
        configs = list(raw["configs"])
        check_configurations(where, configs, len(params))
        result = raw["result"]
        kind = result.get("kind")
        if kind not in RESULT_KINDS:
            raise DefinitionError(f"{where}: unknown result kind {kind!r}")
        result_class = None
        if kind == "object":
            result_class = self.by_name.get(result.get("type"))
            if result_class is None:
                raise DefinitionError(f"{where}: the result is not a class of the unit")
        description = raw.get("description")
        if not isinstance(description, str) or not description:
            raise DefinitionError(f"{where}: no description")
        return Operation(factory, params, configs, kind, result_class, description)

    @property
    def method_letters(self):
        return METHOD_LETTERS


def load(path):
    return RestApi(read(path), source=path)
