"""Reads a plain REST API definition ("kind": "rest-api") into a checked model.

Such a file describes one unit holding the data classes and the service component of an API that
is neither Google's nor Dropbox's (Box, say). Classes may derive from another class and may name
subtypes chosen by a member of the answer ("subtype_field"); operations are written as Google's are:
parameters by index, request configurations, a result. The service derives from TQZRestService and
names a state class that is written by hand, as is its RefreshAccess.
"""

import json
import re

from .definition import METHOD_LETTERS, DefinitionError, TypeExpr, data_property_name, property_name

RESULT_KINDS = ("object", "none", "download")
MAX_OWN_PROPERTIES = 256


class Member:
    def __init__(self, json_name, type_expr, prop, index):
        self.json, self.type, self.property, self.index = json_name, type_expr, prop, index
        self.id = index  # plus 256 per inheritance level, once the chain is known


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


class Scope:
    def __init__(self, constant, value, default):
        self.constant, self.value, self.default = constant, value, default


class RestApi:
    def __init__(self, raw, source="<definition>"):
        self.source = source
        if raw.get("kind") != "rest-api":
            raise DefinitionError(f"{source}: not a REST API definition")
        for key in ("unit", "service_class", "state_class", "header", "support_header", "host", "description"):
            if not isinstance(raw.get(key), str) or not raw[key]:
                raise DefinitionError(f"{source}: '{key}' must be a non-empty string")
        self.unit, self.service_class, self.state_class = raw["unit"], raw["service_class"], raw["state_class"]
        self.header, self.support_header = raw["header"], raw["support_header"]
        if not self.header.endswith("/" + self.unit + ".h"):
            raise DefinitionError(f"{source}: the header is named after the unit")
        if not re.fullmatch(r"[A-Za-z0-9.-]+", raw["host"]):
            raise DefinitionError(f"{source}: the host is a host name without scheme or path")
        self.host, self.description = raw["host"], raw["description"]
        self.scopes = [Scope(s["constant"], s["value"], bool(s["default"])) for s in raw["scopes"]]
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
                try:
                    type_expr = TypeExpr.parse(m["type"], known)
                except DefinitionError as err:
                    raise DefinitionError(f"{self.source}: {c.name}: {err}") from None
                c.members.append(Member(m["json"], type_expr, prop, i))
            if len(c.members) > MAX_OWN_PROPERTIES:
                raise DefinitionError(f"{self.source}: {c.name} has more than {MAX_OWN_PROPERTIES} members")
        classes = [by_name[n] for n in names]
        for c in classes:
            self._check_chain(c)
        return classes

    def _check_chain(self, c):
        chain, seen, k = [], set(), c
        while k is not None:
            if k.name in seen:
                raise DefinitionError(f"{self.source}: {c.name} derives from itself")
            seen.add(k.name)
            chain.append(k)
            k = k.base
        c.level = len(chain) - 1
        for m in c.members:
            m.id = c.level * 256 + m.index
        props = [m.property for k in chain for m in k.members]
        if len(set(props)) != len(props):
            raise DefinitionError(f"{self.source}: {c.name} repeats a member of its inheritance chain")
        for tag, sub in c.subtypes:
            if sub.base is not c:
                raise DefinitionError(f"{self.source}: subtype {sub.name} of {c.name} does not derive from it")

    def _operation(self, raw):
        factory = raw["factory"]
        where = f"{self.source}: {factory}"
        known = set(self.by_name)
        params = []
        for i, p in enumerate(raw["params"]):
            try:
                params.append(Param(i, p["name"], TypeExpr.parse(p["type"], known)))
            except DefinitionError as err:
                raise DefinitionError(f"{where}: {err}") from None
        if len({p.setter for p in params}) != len(params):
            raise DefinitionError(f"{where}: two parameters share a setter name")
        configs = list(raw["configs"])
        if not configs or not re.match(r'R[GPUDAO]"', configs[0]):
            raise DefinitionError(f"{where}: the first configuration must start a request")
        for config in configs:
            for ref in re.findall(r"<\+?(\d+)>", config):
                if int(ref) >= len(params):
                    raise DefinitionError(f"{where}: configuration refers to parameter {ref}")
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
    with open(path, encoding="utf-8") as fh:
        return RestApi(json.load(fh), source=path)
