#ifndef ZOV_MASTERDATA_TIPOS_MOV_CAJA_H_
#define ZOV_MASTERDATA_TIPOS_MOV_CAJA_H_

#include "data/entorno_datos.h"

class Programa;

inline const ComandoAlmacenado kExisteMovCaja{
    "ExisteMovCaja", "SELECT Descripcion FROM TiposMovCaja WHERE codigo=?", 1};
// (code, description, code): inserts nothing when the code has a row, so
// two tills starting together never collide.
inline const ComandoAlmacenado kAñadeTipoMovCaja{
    "AñadeTipoMovCaja",
    "INSERT INTO TiposMovCaja (Codigo, Descripcion) SELECT ?, ? "
    "WHERE NOT EXISTS (SELECT Codigo FROM TiposMovCaja WHERE Codigo = ?)",
    1};

// Creates the fixed cash movement types that TiposMovCaja lacks, in this
// order: "INICIACAJA" / "INICIO DIA", "BOTE" / "BOTE", "COMISION" /
// "COMISIONES"; then, only while CajonAutomaticoActivo is on, for CajonTipo
// 1 "RETIRADA_CASSETTE" / "Retirada Cassette", for any other model
// "MENU_CASHLOGIC" / "Menu cajon ", "DESCUADRE_CAJON" / "Cobros manuales"
// and "ZETA_CASHLOGIC" / "Cierre / Fondo Caja". A row that exists keeps its
// description, also one another till adds between the check and the
// insert. No handler: the first error (a missing table, a CajonTipo that is
// no number) raises to the loader, the types before it created.
void CompruebaTiposMovCaja(Programa& p);

#endif  // ZOV_MASTERDATA_TIPOS_MOV_CAJA_H_
