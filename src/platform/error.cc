/*
 * Turns the runtime's error numbers into their texts and throws them. Raise looks its number up in
 * StandardDescription and puts both into an Error, so Raise(kOverflow) throws number 6 with
 * "Overflow".
 */
#include "platform/error.h"

namespace platform {

// Accepts any number and never fails; the text is returned as a new string on each call.
std::string StandardDescription(int32_t number) {
  switch (number) {
    case kInvalidProcedureCall:
      return "Invalid procedure call or argument";
    case kOverflow:
      return "Overflow";
    case kSubscriptOutOfRange:
      return "Subscript out of range";
    case kDivisionByZero:
      return "Division by zero";
    case kTypeMismatch:
      return "Type mismatch";
    case kBadFileNameOrNumber:
      return "Bad file name or number";
    case kFileNotFound:
      return "File not found";
    case kFileAlreadyOpen:
      return "File already open";
    case kDeviceIoError:
      return "Device I/O error";
    case kDeviceUnavailable:
      return "Device unavailable";
    case kPermissionDenied:
      return "Permission denied";
    case kPathFileAccessError:
      return "Path/File access error";
    case kPathNotFound:
      return "Path not found";
    case kInvalidUseOfNull:
      return "Invalid use of Null";
    case kInvalidPropertyValue:
      return "Invalid property value";
    case kFormAlreadyShown:
      return "Form already displayed; can't show modally";
    case kObjectRequired:
      return "Object required";
    case kNotSupported:
      return "Object doesn't support this property or method";
    case kKeyAlreadyInCollection:
      return "This key is already associated with an element of this collection";
    case kPrinterError:
      return "Printer error";
    case kNoCurrentRecord:
      return "Either BOF or EOF is True, or the current record has been deleted.";
    case kClosedObject:
      return "Operation is not allowed when the object is closed.";
    case kEFail:
      return "Unspecified error";
    case kNoSuchTable:
      return "Invalid object name.";
    // Numbers without a case end here, among them kApplicationDefined, kNoSuchControlElement,
    // kErr80040200 and kErr80040E07. Error keeps the number itself, so handlers can still tell
    // them apart though the text is the same.
    default:
      return "Application-defined or object-defined error";
  }
}

// Code that needs its own wording constructs Error directly, as EventLoop::RunUntil does.
void Raise(int32_t number) { throw Error(number, StandardDescription(number)); }

}  // namespace platform
