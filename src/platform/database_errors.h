#ifndef ZOV_PLATFORM_DATABASE_ERRORS_H_
#define ZOV_PLATFORM_DATABASE_ERRORS_H_

#include <cstdint>

#include "platform/error.h"

namespace platform {

// The numbers, beyond those of error.h, that ADO and the OLE DB providers
// give for database failures, as Err.Number shows them. Every database back
// end raises these (through Error) and no others.

// "Operation is not allowed when the object is open." (adErrObjectOpen):
// setting the connection string of an open connection, opening it again.
inline constexpr int32_t kObjectOpen = 3705;
// "Item cannot be found in the collection corresponding to the requested
// name or ordinal." (adErrItemNotFound): an unknown field.
inline constexpr int32_t kItemNotFound = 3265;
// "Provider cannot be found. It may not be properly installed."
inline constexpr int32_t kProviderNotFound = 3706;
// "Connection object cannot be explicitly closed while in a transaction."
inline constexpr int32_t kInTransaction = 3246;
// "No transaction is active." (XACT_E_NOTRANSACTION)
inline constexpr int32_t kNoTransaction = static_cast<int32_t>(0x8004D00Eu);
// "The transaction has aborted." (XACT_E_ABORTED): a lock met inside a
// transaction rolled it back whole; every statement, begin and commit
// raises it until the transaction's levels are rolled back. No lost
// connection: what failed is the transaction, to be run again whole or not
// at all.
inline constexpr int32_t kTransactionAborted = static_cast<int32_t>(0x8004D019u);
// Errors in the command text: syntax, unknown column, unsupported form
// (DB_E_ERRORSINCOMMAND).
inline constexpr int32_t kCommandError = static_cast<int32_t>(0x80040E14u);
// A key, unique or not-null constraint refused the row (DB_E_INTEGRITYVIOLATION).
inline constexpr int32_t kIntegrityViolation = static_cast<int32_t>(0x80040E2Fu);
// "No value given for one or more required parameters." (DB_E_PARAMNOTOPTIONAL);
// Jet also gives it for an unknown column name.
inline constexpr int32_t kParameterMissing = static_cast<int32_t>(0x80040E10u);
// A value could not be converted (DB_E_CANTCONVERTVALUE): kErr80040E07.
inline constexpr int32_t kConversionFailed = kErr80040E07;

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_ERRORS_H_
