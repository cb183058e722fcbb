"""Reads the Dropbox definition file into a checked model.

The file describes two units: QZ.Connection.DropBoxTypes (structs, some with a base or with subtypes
chosen by ".tag", and unions whose tags are written in ".tag") and QZ.Connection.DropBox (the service
component with one operation record per route). Types use the tokens of definition.TypeExpr; a union
tag without value has the type V. Names follow the Dropbox rules below; the model refuses a file that
departs from them, so what the emitter writes follows from the tables alone.
"""

import re

from .definition import (HOST_NAME, MAX_OWN_PROPERTIES, DefinitionError, Member, Scope, check_inheritance,
                         parse_type, read, require_strings)

HOST_KINDS = ("API", "content", "notify")
SHAPES = {  # configuration tail after the quoted URL, per request shape
    "J": "B<00>",
    "N": "",
    "Q": "Q<00>",
    "U": 'Q<00>BH"Content-Type"S"application/octet-stream"<01>',
}
RESULT_KINDS = ("object", "list", "none", "download")
# The date-time forms a definition may name for its timestamps ("date_time_format"), and the node
# form of the runtime that writes each; without one, date-times are RFC 3339 with milliseconds.
DATE_TIME_FORMS = {"%Y-%m-%dT%H:%M:%SZ": "TQZDateTimeForm::kUtcSeconds"}
# A route's authentication: the user's token, the app's key and secret (HTTP Basic), or none.
AUTH_KINDS = ("user", "app", "noauth")
DESCRIPTION_LIMIT = 200


def property_name(json_name):
    """'office_addin_policy' -> 'OfficeAddinPolicy', 'oauth1_token' -> 'Oauth1Token'."""
    return "".join(part[:1].upper() + part[1:] for part in json_name.split("_"))


def tag_property_name(tag, has_value):
    """A tag without value is a Boolean named Is + name ('w32h32' -> 'IsW32h32')."""
    return property_name(tag) if has_value else "Is" + property_name(tag)


class Struct:
    kind = "struct"

    def __init__(self, name, group):
        self.name, self.group = name, group
        self.base, self.subtypes, self.members, self.level = None, [], [], 0


class Union:
    kind, base = "union", None

    def __init__(self, name, group):
        self.name, self.group, self.tags = name, group, []


class Operation:
    """One route: record TQZDropBox.T<name>, factory <name>, argument 'arg' (id 0), upload 'data' (id 1)."""

    def __init__(self, name, host, route, shape, arg, result_kind, result, configuration, description,
                 auth="user"):
        self.name, self.record, self.factory = name, "T" + name, name
        self.host, self.route, self.shape = host, route, shape
        self.arg, self.result_kind, self.result = arg, result_kind, result
        self.configuration, self.description = configuration, description
        self.auth = auth

    @property
    def is_upload(self):
        return self.shape == "U"

    @property
    def configs(self):
        return [self.configuration]


class DropboxApi:
    def __init__(self, raw, source="<definition>"):
        self.source = source
        if raw.get("kind") != "dropbox":
            raise DefinitionError(f"{source}: not a Dropbox definition")
        require_strings(raw, ("unit_types", "unit", "service_class", "base_class", "state_class", "description"),
                        source)
        self.unit_types, self.unit = raw["unit_types"], raw["unit"]
        self.service_class, self.base_class = raw["service_class"], raw["base_class"]
        self.state_class, self.description = raw["state_class"], raw["description"]
        date_time_format = raw.get("date_time_format")
        if date_time_format is not None and date_time_format not in DATE_TIME_FORMS:
            raise DefinitionError(f"{source}: unknown date_time_format {date_time_format!r}")
        self.date_time_form = DATE_TIME_FORMS.get(date_time_format)
        self.hosts = self._hosts(raw)
        self.host = self.hosts["API"]
        if raw.get("host") not in (None, self.host):
            raise DefinitionError(f"{source}: 'host' differs from the API host")
        self.scopes = Scope.read_all(raw["scopes"])
        self.types = self._types(raw["types"])
        self.by_name = {t.name: t for t in self.types}
        self.operations = [self._operation(o) for o in raw["operations"]]
        if len({o.name for o in self.operations}) != len(self.operations):
            raise DefinitionError(f"{source}: two operations share a name")
        self.stored = {  # descriptors kept in the file, compared with the built ones
            "types": {t["name"]: (t.get("descriptor"), t.get("refs")) for t in raw["types"]},
            "operations": {o["name"]: (o.get("descriptor"), o.get("refs")) for o in raw["operations"]},
            "service": (raw.get("service_descriptor"), raw.get("service_refs")),
        }

    # ---- hosts --------------------------------------------------------------------------------

    def _hosts(self, raw):
        hosts = raw.get("hosts") or {}
        for kind in HOST_KINDS + ("web",):
            if not re.fullmatch(HOST_NAME, hosts.get(kind) or ""):
                raise DefinitionError(f"{self.source}: host '{kind}' is missing or not a bare host name")
        return dict(hosts)

    def host_prefix(self, host_kind):
        """What the configuration puts before the route: nothing for the client's own server."""
        return "" if host_kind == "API" else "https://" + self.hosts[host_kind]

    # ---- types --------------------------------------------------------------------------------

    def _types(self, raw_types):
        names = [t["name"] for t in raw_types]
        if len(set(names)) != len(names):
            raise DefinitionError(f"{self.source}: two types share a name")
        known = set(names)
        types, by_name = [], {}
        for raw in raw_types:
            if raw["kind"] == "struct":
                t = Struct(raw["name"], raw.get("group"))
            elif raw["kind"] == "union":
                t = Union(raw["name"], raw.get("group"))
            else:
                raise DefinitionError(f"{self.source}: {raw['name']} has unknown kind {raw['kind']!r}")
            types.append(t)
            by_name[t.name] = t
        for raw, t in zip(raw_types, types):
            if t.kind == "struct":
                self._struct(raw, t, by_name, known)
            else:
                self._union(raw, t, known)
        for t in types:
            if t.kind == "struct":
                self._check_struct(t)
        return types

    def _struct(self, raw, t, by_name, known):
        base = raw.get("base")
        if base is not None:
            if by_name.get(base) is None or by_name[base].kind != "struct":
                raise DefinitionError(f"{self.source}: {t.name} derives from {base}, which is no struct")
            t.base = by_name[base]
        for sub in raw.get("subtypes", []):
            cls = by_name.get(sub["class"])
            if cls is None or cls.kind != "struct":
                raise DefinitionError(f"{self.source}: {t.name} lists subtype {sub['class']}, which is no struct")
            t.subtypes.append((sub["tag"], cls))
        for i, m in enumerate(raw["members"]):
            self._check_property(t.name, m["json"], m["property"], property_name(m["json"]))
            type_expr = parse_type(f"{self.source}: {t.name}", m["type"], known)
            t.members.append(Member(m["json"], type_expr, m["property"], i))
        if len(t.members) > MAX_OWN_PROPERTIES:
            raise DefinitionError(f"{self.source}: {t.name} has more than {MAX_OWN_PROPERTIES} members")

    def _check_struct(self, t):
        check_inheritance(t, self.source)
        if len({tag for tag, _ in t.subtypes}) != len(t.subtypes):
            raise DefinitionError(f"{self.source}: {t.name} lists a subtype tag twice")

    def _union(self, raw, t, known):
        for i, g in enumerate(raw["tags"]):
            has_value = g["type"] != "V"
            expected = property_name(g["tag"])  # the file names the tag; 'Is' is added for V tags
            self._check_property(t.name, g["tag"], g["property"], expected)
            type_expr = parse_type(f"{self.source}: {t.name}", g["type"], known) if has_value else None
            t.tags.append(Member(g["tag"], type_expr, tag_property_name(g["tag"], has_value), i))
        if len({g.json for g in t.tags}) != len(t.tags):
            raise DefinitionError(f"{self.source}: {t.name} lists a tag twice")
        if len({g.property for g in t.tags}) != len(t.tags):
            raise DefinitionError(f"{self.source}: two tags of {t.name} give one property name")

    def _check_property(self, owner, json_name, given, expected):
        if given != expected:
            raise DefinitionError(f"{self.source}: {owner}.{json_name} is named {given}, the rule gives {expected}")

    # ---- operations ---------------------------------------------------------------------------

    def _operation(self, raw):
        name = raw["name"]
        where = f"{self.source}: {name}"
        if raw.get("record", "T" + name) != "T" + name or raw.get("factory", name) != name:
            raise DefinitionError(f"{where}: record and factory must follow the operation name")
        if raw["host"] not in HOST_KINDS:
            raise DefinitionError(f"{where}: unknown host {raw['host']!r}")
        if raw["shape"] not in SHAPES:
            raise DefinitionError(f"{where}: unknown shape {raw['shape']!r}")
        if not re.fullmatch(r"/[A-Za-z0-9_/]+", raw["route"]):
            raise DefinitionError(f"{where}: the route is a path starting with '/'")
        arg = raw.get("arg")
        if (arg is None) != (raw["shape"] == "N"):
            raise DefinitionError(f"{where}: shape N goes with no argument, the others with one")
        if arg is not None and arg not in self.by_name:
            raise DefinitionError(f"{where}: argument {arg} is not a type of the unit")
        expected_params = ([{"index": 0, "name": "arg", "type": arg}] if arg else []) + (
            [{"index": 1, "name": "data", "type": "U"}] if raw["shape"] == "U" else [])
        if raw.get("params", expected_params) != expected_params:
            raise DefinitionError(f"{where}: parameters must be 'arg' and, for uploads, 'data'")
        result_kind, result = self._result(where, raw["result"])
        configuration = 'RP"' + self.host_prefix(raw["host"]) + raw["route"] + '"' + SHAPES[raw["shape"]]
        if raw.get("configuration") != configuration:
            raise DefinitionError(f"{where}: configuration {raw.get('configuration')!r}, "
                                  f"host, route and shape give {configuration!r}")
        description = raw.get("description")
        if not isinstance(description, str) or not description:
            raise DefinitionError(f"{where}: no description")
        if len(description) > DESCRIPTION_LIMIT:
            raise DefinitionError(f"{where}: description longer than {DESCRIPTION_LIMIT} characters")
        auth = raw.get("auth")
        if auth not in AUTH_KINDS:
            raise DefinitionError(f"{where}: unknown authentication {auth!r}")
        if auth != "user" and result_kind == "download":
            raise DefinitionError(f"{where}: a download takes the user's authentication")
        return Operation(name, raw["host"], raw["route"], raw["shape"], arg, result_kind, result,
                         configuration, description, auth)

    def _result(self, where, raw):
        kind = raw.get("kind")
        if kind not in RESULT_KINDS:
            raise DefinitionError(f"{where}: unknown result kind {kind!r}")
        if kind in ("none", "download"):
            if "type" in raw:
                raise DefinitionError(f"{where}: a result of kind {kind} has no type")
            return kind, None
        tokens = raw.get("type", "").split()
        if kind == "list":
            if tokens[:1] != ["A"]:
                raise DefinitionError(f"{where}: a list result is written 'A <class>'")
            tokens = tokens[1:]
        if len(tokens) != 1 or tokens[0] not in self.by_name:
            raise DefinitionError(f"{where}: the result is not a type of the unit")
        return kind, self.by_name[tokens[0]]


def load(path):
    return DropboxApi(read(path), source=path)
