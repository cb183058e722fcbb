"""Reads a Google API definition file into a checked model.

A type is written as space-separated tokens: S I L B F T D Y U W for the primitive kinds, A x and M x
for lists and maps of x, a TQZ... name for a data class of the unit, and a QZ...<...> name for a
runtime type used as a reference (a list of QZMap<QZAny>, say). Names of properties, setters and
scope constants follow the naming rules below unless the definition marks a departure.
"""

import json
import re

PRIMITIVES = "SILBFTDYUW"
METHOD_LETTERS = {"G": "GET", "P": "POST", "U": "PUT", "D": "DELETE", "A": "PATCH", "O": "OPTIONS"}
HOST_NAME = r"[A-Za-z0-9.-]+"  # a host name without scheme or path
MAX_OWN_PROPERTIES = 256  # a class's own members; a derived class's ids start 256 further


class DefinitionError(Exception):
    """A definition file that the generator cannot turn into a unit."""


def read(path):
    """The parsed JSON of a definition file."""
    with open(path, encoding="utf-8") as fh:
        return json.load(fh)


def require_strings(raw, keys, source, allow_empty=True):
    """Refuses a definition whose `keys` are not strings (or are empty, unless `allow_empty`)."""
    for key in keys:
        if not isinstance(raw.get(key), str) or not (allow_empty or raw[key]):
            raise DefinitionError(f"{source}: '{key}' must be a {'' if allow_empty else 'non-empty '}string")


class TypeExpr:
    """A parsed type: kind is a primitive letter, 'A', 'M', 'class' or 'runtime'."""

    def __init__(self, kind, elem=None, name=None):
        self.kind, self.elem, self.name = kind, elem, name

    @staticmethod
    def parse(text, class_names):
        tokens = text.split()
        expr, rest = TypeExpr._parse(tokens, text, class_names)
        if rest:
            raise DefinitionError(f"trailing tokens in type {text!r}")
        return expr

    @staticmethod
    def _parse(tokens, text, class_names):
        if not tokens:
            raise DefinitionError(f"incomplete type {text!r}")
        head, rest = tokens[0], tokens[1:]
        if head in ("A", "M"):
            elem, rest = TypeExpr._parse(rest, text, class_names)
            return TypeExpr(head, elem=elem), rest
        if len(head) == 1 and head in PRIMITIVES:
            return TypeExpr(head), rest
        if head.startswith("TQZ"):
            if head not in class_names:
                raise DefinitionError(f"type {text!r} names {head}, which is not a class of the unit")
            return TypeExpr("class", name=head), rest
        if re.fullmatch(r"QZ(List|Map)<[A-Za-z<>]+>", head):
            return TypeExpr("runtime", name=head), rest
        raise DefinitionError(f"unknown type token {head!r} in {text!r}")

    def descriptor_text(self):
        """The descriptor letters: a class or runtime type becomes '@' and takes one reference."""
        if self.kind in ("A", "M"):
            return self.kind + self.elem.descriptor_text()
        if self.kind in ("class", "runtime"):
            return "@"
        return self.kind

    def reference(self):
        """The type behind the trailing '@', or None."""
        if self.kind in ("A", "M"):
            return self.elem.reference()
        if self.kind in ("class", "runtime"):
            return self.name
        return None


def parse_type(where, text, class_names):
    """TypeExpr.parse, with `where` in front of the message of a refusal."""
    try:
        return TypeExpr.parse(text, class_names)
    except DefinitionError as err:
        raise DefinitionError(f"{where}: {err}") from None


def property_name(json_name):
    """'start-index' -> 'StartIndex', '_page_token' -> 'PageToken', '@type' -> 'Type'."""
    out, upper = [], True
    for ch in json_name:
        if ch in "-._@":
            upper = True
            continue
        out.append(ch.upper() if upper else ch)
        upper = False
    return "".join(out)


RENAMED_PROPERTIES = ("Create", "ClassName")  # names every object already has


def data_property_name(json_name):
    name = property_name(json_name)
    return name + "_" if name in RENAMED_PROPERTIES else name


def accessor_stem(prop):
    """The property renamed 'Create_' keeps the accessors 'GetCreate' and 'SetCreate'."""
    stem = prop[:-1] if prop.endswith("_") else prop
    return stem if stem in RENAMED_PROPERTIES else prop


def scope_constant(path):
    """'/auth/cloud-platform' -> 'CLOUD_PLATFORM', '/m8/feeds' -> 'M8_FEEDS', 'openid' -> 'OPENID'."""
    if path.startswith("/auth/"):
        return re.sub(r"[.-]", "_", path[len("/auth/"):]).upper()
    if path.startswith("/"):
        return "_".join(s for s in path.split("/") if s).upper()
    return path.upper()


class Member:
    """A class member or a union tag: JSON name, type (None for a tag without value), property."""

    def __init__(self, json_name, type_expr, prop, index):
        self.json, self.type, self.property, self.index = json_name, type_expr, prop, index
        self.id = index  # the property id: plus 256 per inheritance level, once the chain is known


class DataClass:
    base, subtypes = None, ()  # a Google data class derives from no other

    def __init__(self, name, members, quoted):
        self.name, self.members, self.quoted = name, members, quoted


class Param:
    def __init__(self, index, name, type_expr, setter, is_body):
        self.index, self.name, self.type, self.setter, self.is_body = index, name, type_expr, setter, is_body


class Operation:
    """One API method: record, factory, parameters by index, configurations, result."""

    def __init__(self, raw, class_names):
        self.record, self.factory = raw["record"], raw["factory"]
        if self.record != "T" + self.factory:
            raise DefinitionError(f"record {self.record} does not match factory {self.factory}")
        self.params = []
        for i, p in enumerate(raw["params"]):
            if p["index"] != i:
                raise DefinitionError(f"{self.factory}: parameter {p['name']} has index {p['index']}, not {i}")
            setter = p.get("setter") or property_name(p["name"])
            if setter != property_name(p["name"]) and not p.get("setter_departs_from_rule"):
                raise DefinitionError(f"{self.factory}: setter {setter} departs from the naming rule")
            self.params.append(Param(i, p["name"], TypeExpr.parse(p["type"], class_names), setter,
                                     bool(p.get("body"))))
        self.configs = list(raw["configs"])
        result = raw["result"]
        self.result_kind = result["kind"]  # object, map, list, none, download
        self.result = TypeExpr.parse(result["type"], class_names) if "type" in result else None
        self.media = raw.get("media")
        self.description = raw.get("description")
        self.quoted = raw.get("descriptor_quoted")
        self._check()

    def _check(self):
        check_configurations(self.factory, self.configs, len(self.params))
        names = [p.name for p in self.params]
        if self.result_kind in ("object", "map", "list") and names[-1:] != ["fields"]:
            raise DefinitionError(f"{self.factory}: an operation with a result ends in 'fields'")
        if self.media == "upload":
            if names[:1] != ["uploadType"] or "data" not in names:
                raise DefinitionError(f"{self.factory}: an upload starts with 'uploadType' and has 'data'")
            if len(self.configs) < 2:
                raise DefinitionError(f"{self.factory}: an upload has a simple upload configuration")
        if self.result_kind in ("object", "map", "list") and self.result is None:
            raise DefinitionError(f"{self.factory}: result without type")
        setters = [p.setter for p in self.params]
        if len(set(setters)) != len(setters):
            raise DefinitionError(f"{self.factory}: two parameters share a setter name")

    @property
    def method(self):
        return METHOD_LETTERS[self.configs[0][1]]

    @property
    def path(self):
        return re.match(r'R.("(?:[^"]|"")*")', self.configs[0]).group(1)[1:-1].replace('""', '"')


def check_configurations(where, configs, param_count):
    """The first configuration starts a request; parameter references stay below `param_count`."""
    if not configs:
        raise DefinitionError(f"{where}: no request configuration")
    if not re.match(r'R[GPUDAO]"', configs[0]):
        raise DefinitionError(f"{where}: default configuration does not start a request")
    for config in configs:
        for ref in re.findall(r"<\+?(\d+)>", config):
            if int(ref) >= param_count:
                raise DefinitionError(f"{where}: configuration refers to parameter {ref}")


def check_inheritance(c, source):
    """Sets the level of class `c` (a data class with `base` and `subtypes`) and its members' ids;
    refuses a cycle, a member name or property repeated along the chain and a subtype that does not
    derive from `c`."""
    chain, seen, k = [], set(), c
    while k is not None:
        if k.name in seen:
            raise DefinitionError(f"{source}: {c.name} derives from itself")
        seen.add(k.name)
        chain.append(k)
        k = k.base
    c.level = len(chain) - 1
    for m in c.members:
        m.id = c.level * MAX_OWN_PROPERTIES + m.index
    names = [m.json for k in chain for m in k.members]
    props = [m.property for k in chain for m in k.members]
    if len(set(names)) != len(names) or len(set(props)) != len(props):
        raise DefinitionError(f"{source}: {c.name} repeats a member of its inheritance chain")
    for tag, sub in c.subtypes:
        if sub.base is not c:
            raise DefinitionError(f"{source}: subtype {sub.name} of {c.name} does not derive from it")


class Scope:
    def __init__(self, constant, value, default):
        self.constant, self.value, self.default = constant, value, default

    @staticmethod
    def read_all(raw_scopes):
        """The scopes as the file lists them, without the naming checks of a Google definition."""
        return [Scope(s["constant"], s["value"], bool(s["default"])) for s in raw_scopes]


class GoogleApi:
    """The whole unit QZ.Connection.Google<Api> of one definition file."""

    def __init__(self, raw, source="<definition>"):
        self.source = source
        if raw.get("kind") != "google-api":
            raise DefinitionError(f"{source}: not a Google API definition")
        require_strings(raw, ("api", "unit", "service_class", "host", "description"), source)
        self.api, self.unit, self.service_class = raw["api"], raw["unit"], raw["service_class"]
        self.deliverable = raw.get("deliverable", "")
        if self.unit != "QZ.Connection.Google" + self.api or self.service_class != "TQZG" + self.api:
            raise DefinitionError(f"{source}: unit and service class must follow the API name")
        if not re.fullmatch(HOST_NAME, raw["host"]):
            raise DefinitionError(f"{source}: the host is a host name without scheme or path")
        self.host, self.description = raw["host"], raw["description"]
        class_names = {c["name"] for c in raw["classes"]}
        if len(class_names) != len(raw["classes"]):
            raise DefinitionError(f"{source}: two classes share a name")
        self.classes = [self._data_class(c, class_names) for c in raw["classes"]]
        self.operations = [Operation(o, class_names) for o in raw["operations"]]
        factories = [o.factory for o in self.operations]
        if len(set(factories)) != len(factories):
            raise DefinitionError(f"{source}: two operations share a factory name")
        self.scopes = [self._scope(s) for s in raw["scopes"]]
        self.service_quoted = raw.get("service_descriptor_quoted", [])
        self.stored = {  # the descriptors kept in the file, compared with the built ones
            "service": raw.get("service_descriptor"),
            "classes": {c["name"]: c.get("descriptor") for c in raw["classes"]},
            "operations": {o["factory"]: o.get("descriptor") for o in raw["operations"]},
            "service_refs": raw.get("service_refs"),
            "class_refs": {c["name"]: c.get("refs") for c in raw["classes"]},
            "operation_refs": {o["factory"]: o.get("refs") for o in raw["operations"]},
        }

    def _data_class(self, raw, class_names):
        members, seen = [], set()
        for index, m in enumerate(raw["members"]):
            prop = m.get("property") or data_property_name(m["json"])
            if prop != data_property_name(m["json"]) and not m.get("property_departs_from_rule"):
                raise DefinitionError(f"{self.source}: {raw['name']}.{m['json']} departs from the rule")
            if prop in seen:
                raise DefinitionError(f"{self.source}: {raw['name']} has two properties {prop}")
            seen.add(prop)
            members.append(Member(m["json"], TypeExpr.parse(m["type"], class_names), prop, index))
        if len(members) > MAX_OWN_PROPERTIES:
            raise DefinitionError(f"{self.source}: {raw['name']} has more than {MAX_OWN_PROPERTIES} properties")
        return DataClass(raw["name"], members, raw.get("descriptor_quoted"))

    def _scope(self, raw):
        value = raw.get("value")
        if not value:
            raise DefinitionError(f"{self.source}: scope {raw['constant']} has no value")
        if raw["constant"] != scope_constant(raw["path"]) and not raw.get("constant_departs_from_rule"):
            raise DefinitionError(f"{self.source}: scope constant {raw['constant']} departs from the rule")
        return Scope(raw["constant"], value, bool(raw["default"]))


def load(path):
    return GoogleApi(read(path), source=path)
