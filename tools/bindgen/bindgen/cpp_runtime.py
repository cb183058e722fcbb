"""How generated C++ spells the runtime core's API: value types, string literals, the one-line
accessors of data classes and unions, registration nodes and descriptor references.

Written against core/QZ.Connection.DataTypes.h: a class's identity is its `static TQZTypeNode
type_node`, defined with constant initialisation from the descriptor and a TQZRef array; property
accessors forward to QZObject::TData or QZUnion::TData with a constant id.
"""

from . import descriptors
from .definition import accessor_stem

PRIMITIVE_TYPES = descriptors.PRIMITIVE_TYPES
BY_VALUE = "ILBFTD"  # nullable numbers, Booleans and dates are passed by value


def cpp_type(t):
    """The C++ type of a TypeExpr: QZString, QZList<TQZX>, TQZX, ..."""
    if t.kind in ("class", "runtime"):
        return t.name
    if t.kind == "A":
        return f"QZList<{cpp_type(t.elem)}>"
    if t.kind == "M":
        return f"QZMap<{cpp_type(t.elem)}>"
    return PRIMITIVE_TYPES[t.kind]


def container_parts(t):
    """The accessor letter and element type of a list or map: ('A', 'QZString') for A S; a runtime
    type such as QZMap<QZAny> is split by its spelling."""
    if t.kind in ("A", "M"):
        return t.kind, cpp_type(t.elem)
    outer, elem = t.name.split("<", 1)
    return {"QZList": "A", "QZMap": "M"}[outer], elem[:-1]


def refers_to_class(t):
    """Whether the type ends in a data class of the unit (its accessors need the complete class)."""
    ref = t.reference()
    return ref is not None and not ref.startswith("QZ")


def c_string(text):
    """A C++ string literal holding `text` (UTF-8 passes through)."""
    out = ['"']
    for ch in text:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20:
            out.append(f"\\x{ord(ch):02x}")
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def node_declaration():
    return "static TQZTypeNode type_node;"


def node_definition(owner, unit_name, text, refs_name):
    """The constant-initialised node of `owner` ('TQZX' or 'TQZDropBox::TRec')."""
    qualified = f"{unit_name}.{owner.replace('::', '.')}"
    return f"constinit TQZTypeNode {owner}::type_node{{{c_string(qualified)}, {c_string(text)}, {refs_name}}};"


def class_ref(name):
    return f"ClassRef<{name}>()"


def type_ref(name):
    return f"TypeRef<{name.replace('.', '::')}>()"


def constructors(name, base):
    """The default constructor (own type information) and the one subclasses and decoding use."""
    return [f"  {name}() : {base}(TypeOf<{name}>()) {{}}",
            f"  explicit {name}(const TQZTypeInfo* type) : {base}(type) {{}}"]


class Accessors:
    """Getter and setter of one property (or union tag) of class `owner`.

    `inline` holds the in-class definitions. Accessors that need a complete class (object, union and
    list-of-class properties) are only declared in the class (`declared`); their inline definitions
    (`deferred`) go after every class of the unit. `unions` names the union classes, which are read
    and set through the N accessors.
    """

    def __init__(self, owner, member, unions):
        self.inline, self.declared, self.deferred = [], [], []
        name, ident, t = accessor_stem(member.property), member.id, member.type
        if t is None:  # a union tag without value
            functions = [("bool", f"Get{name}()", " const", f"return TData::GetV(this, {ident});"),
                         ("void", f"Set{name}(bool value)", "", f"TData::SetV(this, {ident}, value);")]
        elif t.kind == "W":
            return  # downloads have no accessors
        elif t.kind == "class":
            ctype = cpp_type(t)
            letter, const = ("N", "") if t.name in unions else ("O", " const")
            functions = [(f"{ctype}*", f"Get{name}()", const, f"return TData::Get{letter}<{ctype}>(this, {ident});"),
                         ("void", f"Set{name}(std::unique_ptr<{ctype}> value)", "",
                          f"TData::Set{letter}(this, {ident}, std::move(value));")]
        elif t.kind in ("A", "M", "runtime"):
            ctype, letter, elem = cpp_type(t), *container_parts(t)
            functions = [(ctype, f"Get{name}()", "", f"return TData::Get{letter}<{elem}>(this, {ident});"),
                         ("void", f"Set{name}(const {ctype}& value)", "", f"TData::Set{letter}(this, {ident}, value);")]
        else:
            ctype = cpp_type(t)
            param = f"{ctype} value" if t.kind in BY_VALUE else f"const {ctype}& value"
            functions = [(ctype, f"Get{name}()", "" if t.kind == "U" else " const",
                          f"return TData::Get{t.kind}(this, {ident});"),
                         ("void", f"Set{name}({param})", "", f"TData::Set{t.kind}(this, {ident}, value);")]
        if t is not None and refers_to_class(t):  # needs the complete class
            self.declared = [f"  {ret} {fn}{const};" for ret, fn, const, _ in functions]
            self.deferred = [f"inline {ret} {owner}::{fn}{const} {{ {body} }}" for ret, fn, const, body in functions]
        else:
            self.inline = [f"  {ret} {fn}{const} {{ {body} }}" for ret, fn, const, body in functions]
