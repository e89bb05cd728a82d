/*
 * Adds to the kitchen printers' table the columns an older store lacks, working down kColumnas one
 * entry at a time. Each entry goes through a test, an ALTER TABLE and an UPDATE on Connection2.
 * One more column needs only one more entry with its three texts.
 */
#include "masterdata/impresoras_cocina.h"

#include "config/parametros_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"

namespace {

struct ColumnaImpresoras {
  const char* nombre;
  const char* anade;
  const char* rellena;
};

// The statements as the store has always been upgraded with them, blanks
// included.
constexpr ColumnaImpresoras kColumnas[] = {
    {"espaciocab", "ALTER TABLE IMPRESORASCOCINA ADD  espaciocab integer  ",
     "update IMPRESORASCOCINA set espaciocab=0"},
    {"espaciopie", "ALTER TABLE IMPRESORASCOCINA ADD  espaciopie integer  ",
     "update IMPRESORASCOCINA set espaciopie=0"},
    {"ImpresionDirecta", "ALTER TABLE IMPRESORASCOCINA ADD  ImpresionDirecta bit  ",
     "update IMPRESORASCOCINA set impresionDirecta=0 "},
    {"OrdenadorRemoto", "ALTER TABLE IMPRESORASCOCINA ADD  OrdenadorRemoto text(50)  ",
     "update IMPRESORASCOCINA set OrdenadorRemoto='-'"},
    {"puertovirtual", "ALTER TABLE IMPRESORASCOCINA ADD  PuertoVirtual text(5)  ",
     "update IMPRESORASCOCINA set PuertoVirtual='-'"},
    {"Emergencias", "ALTER TABLE IMPRESORASCOCINA ADD  Emergencias bit  ",
     "update IMPRESORASCOCINA set Emergencias=0 "},
};

}  // namespace

void ActualizarImpresorasCocina(Programa& p) {
  for (const ColumnaImpresoras& c : kColumnas) {
    // Declared inside the loop, so a test that throws leaves it false and the column is tried.
    bool existe = false;
    IgnoraError([&] { existe = ExisteColumnaConexion2(p, c.nombre, "IMPRESORASCOCINA"); });
    if (existe) continue;
    IgnoraError([&] { DE(p).Connection2().Execute(c.anade); });
    // The UPDATE has no WHERE and writes every row, so it must stay behind the skip above, which
    // keeps values already stored.
    IgnoraError([&] { DE(p).Connection2().Execute(c.rellena); });
  }
}
