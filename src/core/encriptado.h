#ifndef ZOV_CORE_ENCRIPTADO_H_
#define ZOV_CORE_ENCRIPTADO_H_

#include <string>

class Programa;

// Reversible scrambling of short texts kept in shared tables (the tax number
// and trade name of certified invoicing). A plain text of n characters
// becomes 2n upper-case hexadecimal digits followed by its 8-character check
// text. Characters count by their Windows-1252 byte, so the columns written
// by the other stations read back here; the key is always given by the
// caller.

// The sum of the Windows-1252 codes of texto's characters as a 16-bit
// signed integer, left-padded with "0" to 8 digits (1234 gives "00001234").
// A sum above 32767 raises Error(kOverflow).
std::string SumaControl(const std::string& texto);

// Each character XOR the key's characters 1, 2, ... L, 1, 2, ... in turn,
// as two hexadecimal digits, then SumaControl(texto). "" gives "00000000".
// A non-empty text with an empty key raises Error(11, "Division by zero");
// a sum above 32767 raises Error(kOverflow).
std::string EncriptaTexto(const std::string& texto, const std::string& clave);

// The text EncriptaTexto scrambled with clave. Never raises: "" when the
// text, trimmed of blanks, is "" or "0", is shorter than its check text,
// holds a pair that is not hexadecimal (either case is read), or fails its
// check (a wrong key, a damaged text); the caller cannot tell that from an
// empty plain text. An odd number of digits before the check text makes the
// last pair take the check's first character, and the check then fails.
std::string DesencriptaTexto(const std::string& texto, const std::string& clave);

// The key with which the installation's certified-invoicing data is
// scrambled: the setting "ClaveCertificacion" of section "Instalacion". It
// has no default here: the key those columns were written with belongs to
// the installation, and its installer sets it; without it every reading
// gives the empty text.
std::string ClaveCertificacion(Programa& p);

#endif  // ZOV_CORE_ENCRIPTADO_H_
