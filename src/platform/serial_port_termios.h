#ifndef ZOV_PLATFORM_SERIAL_PORT_TERMIOS_H_
#define ZOV_PLATFORM_SERIAL_PORT_TERMIOS_H_

#include <termios.h>

#include <cstdint>

#include "platform/serial_port.h"

namespace platform {

// The pieces of the termios back end that tests check on their own, since a
// pseudo-terminal keeps only part of what a serial line is given (it always
// reads back 8 data bits and no parity).

// Makes t a raw line with the settings and handshaking: no echo, no line
// editing, no translation of bytes or line ends, reads that never wait
// (VMIN and VTIME 0), the modem lines ignored (CLOCAL). XON/XOFF sets IXON
// and IXOFF; RTS sets CRTSCTS. Mark and space parity use CMSPAR. Linux has
// no 1.5 stop bits: they become 2 (CSTOPB), which a UART sends as 1.5 with
// 5 data bits, as Windows does. Returns 0, or kBaudRateUnsupported for a
// rate termios has no constant for (14400, 28800, 56000, 128000, 256000),
// or kByteSizeInvalid for 4 data bits; t is then unchanged.
int32_t SerialTermios(const SerialSettings& settings, Handshaking handshaking, termios* t);

// The control's error number for an errno of opening, locking or setting
// up a device: a device that is not there or is no serial line (ENOENT,
// ENXIO, ENODEV, ENOTDIR, EISDIR, ENOTTY and any other) is an invalid port
// number; a device that is taken or refused (EBUSY, EWOULDBLOCK, EACCES,
// EPERM) is a port already open, as Windows reports a port another program
// holds.
int32_t SerialOpenError(int error_number);

}  // namespace platform

#endif  // ZOV_PLATFORM_SERIAL_PORT_TERMIOS_H_
