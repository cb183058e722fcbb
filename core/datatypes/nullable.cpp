/*
 * Defines the one registration node of each nullable record type and the throw that their value
 * access shares.
 */
#include "core/datatypes/nullable.h"

#include "core/datatypes/errors.h"

namespace qz {

// Being constinit, the nodes are initialised before any dynamic initialiser runs, so start-up code
// in other source files can already use them.
template <>
constinit TQZTypeNode QZString::type_node{"QZ.Connection.DataTypes.QZString"};
template <>
constinit TQZTypeNode QZInteger::type_node{"QZ.Connection.DataTypes.QZInteger"};
template <>
constinit TQZTypeNode QZInt64::type_node{"QZ.Connection.DataTypes.QZInt64"};
template <>
constinit TQZTypeNode QZBoolean::type_node{"QZ.Connection.DataTypes.QZBoolean"};
template <>
constinit TQZTypeNode QZFloat::type_node{"QZ.Connection.DataTypes.QZFloat"};
template <>
constinit TQZTypeNode QZDateTime::type_node{"QZ.Connection.DataTypes.QZDateTime"};
template <>
constinit TQZTypeNode QZDate::type_node{"QZ.Connection.DataTypes.QZDate"};

void ThrowValueIsNull() { throw EQZNullError("Value is null"); }

}  // namespace qz
