#ifndef ZOV_MASTERDATA_CLAVES_ACCESO_H_
#define ZOV_MASTERDATA_CLAVES_ACCESO_H_

#include <string>
#include <vector>

#include "data/usuarios.h"

class Programa;

// The access codes of the protected operations, read once at start-up from
// the table claves (codigo, valor, descripcion) of the main database. Codes
// are secrets: they never reach the log, the message list or a screen.
// They are held in ClavesAccesoPrograma (data/usuarios.h), where the checks
// of the protected operations read them.

// The three cash-drawer keys, created when missing with their default code.
struct ClaveCajon {
  const char* Codigo;
  // The setting holding the default code, in the section Instalacion of
  // ZupRestaurantes, and its built-in value.
  const char* Ajuste;
  const char* Defecto;
  const char* Descripcion;
};
inline constexpr ClaveCajon kClavesCajon[] = {
    {"C_CAJON", "ClaveCajon1", "4719", "Cajon Nivel 1"},
    {"C_CAJON_2", "ClaveCajon2", "9137", "Cajon Nivel 2"},
    {"C_CAJON_3", "ClaveCajon3", "6047", "Cajon Nivel 3"},
};

// The configured default code of a drawer key.
std::string CodigoDefectoCajon(Programa& p, const ClaveCajon& clave);

// Creates each drawer key that claves lacks (codigo, the configured default
// code as valor, its description), then loads ClavesAcceso from "select *
// from claves": a valor of "0" or blank after trimming gives an empty
// Valor, any other is kept untrimmed.
//
// Failures never leave a protected operation unprotected: a row with a
// Null codigo is kept with an empty Codigo and one with a Null valor gets
// kClaveIlegible (a drawer key its default code), each logged as
// "CargaClaves: clave <codigo> con nulos en <column>"; a refused insert is
// logged ("CargaClaves <error>") and the key still answers its default
// code; a table that cannot be read sets ClavesIlegibles and raises to the
// loader. Drawer keys added before a failure stay in the table.
void CargaClaves(Programa& p);

#endif  // ZOV_MASTERDATA_CLAVES_ACCESO_H_
