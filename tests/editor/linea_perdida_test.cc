// The editor's roads that write a line it read, when the line is gone by
// the time the write reaches the store: each says so and changes nothing,
// on both layouts of the line store.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "data/usuarios.h"
#include "dialogos/platos.h"
#include "editor/borrado_linea.h"
#include "editor/cantidad_linea.h"
#include "editor/descuento_linea.h"
#include "editor/invitaciones.h"
#include "editor/operaciones_editor_prueba.h"
#include "editor/orden_platos.h"
#include "editor/precio_linea.h"
#include "platform/regional_text.h"
#include "platform/screen.h"
#include "station/grupos_plato.h"

namespace {

using Textos = std::vector<std::string>;

class LineaPerdidaTest : public OperacionesEditorTest {};

// A write of table 12's lines: an update or a delete of `mesas` or of the
// table's own line table.
bool EscribeLineas(const std::string& sql) {
  const std::string texto = platform::LCase(platform::LTrim(sql));
  for (const char* verbo : {"update ", "delete from "}) {
    for (const char* tabla : {"mesas ", "[12] "}) {
      if (texto.rfind(std::string(verbo) + tabla, 0) == 0) return true;
    }
  }
  return false;
}

TEST_P(LineaPerdidaTest, ALineGoneBeforeTheWriteIsReportedAndNothingChanges) {
  struct Caso {
    const char* road;
    // What the waiter answers on the road's dialogs.
    std::function<void()> responde;
    void (*opera)(Programa&);
  };
  const Caso casos[] = {
      {"void", [] {}, BorrarLineaEditada},
      {"quantity", [this] { Teclado("3"); }, CambiarCantidadLinea},
      {"price", [this] { Teclado("9"); }, CambiarPrecioLinea},
      {"discount", [this] { Teclado("10"); }, AplicarDescuentoLinea},
      {"invitation", [] {}, InvitarLinea},
      {"course",
       [this] {
         p().Pantalla().user().When(kCambioPlatos, [](platform::Form& f) {
           static_cast<FRmCambioPlatos&>(f).MSHPlatos.ClickCell(1, 1);
           if (f.HasWindow()) f.Unload();
         });
       },
       CambiarOrdenPlatos},
  };
  // The invitation asks no code; the kitchen has the line, so a change
  // that went through would be told to it.
  p().Parte<ClavesAccesoPrograma>().ClavesAcceso = {ClaveAcceso{},
                                                    ClaveAcceso{kClaveInvitacion, "0"}};
  cargagrupoplatos(p());
  ConCamaras();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.road);
    mesa_.Sql(Servidor() ? "DELETE FROM mesas" : "DELETE FROM [12]");
    mesa_.Sql("DELETE FROM Anulaciones");
    Nueva enviada;
    enviada.cocina = true;
    const std::string nlinea = Linea(enviada);
    Nueva otra;
    otra.codigo = "102";
    otra.descripcion = "Croquetas";
    Linea(otra);
    const Textos lineas = Lineas();
    Edita(nlinea);
    const std::string stock = Stock("101");
    c.responde();
    // Another till takes the line just before this one's write reaches it.
    mesa_.inst().AntesDeSentencia(EscribeLineas, [&] {
      mesa_.Sql(
          Servidor() ? "DELETE FROM mesas WHERE nlinea = ?" : "DELETE FROM [12] WHERE nlinea = ?",
          {std::stoi(nlinea)});
    });
    const size_t log = mesa_.Log().size();
    const size_t dichos = mesa_.Mensajes().size();
    c.opera(p());
    const Textos mensajes = mesa_.Mensajes();
    EXPECT_EQ(Textos(mensajes.begin() + static_cast<std::ptrdiff_t>(dichos), mensajes.end()),
              Textos{"Este producto ya ha sido borrado por otro usuario"});
    EXPECT_FALSE(EditorAbierto());
    // The write's undo takes the other till's delete with it here; what
    // counts is that this till wrote nothing.
    EXPECT_EQ(Lineas(), lineas);
    EXPECT_EQ(Anulaciones(), Textos{});
    EXPECT_EQ(Stock("101"), stock);
    EXPECT_EQ(Cocina(), "");
    EXPECT_EQ(Camaras(), "");
    const Textos registro = mesa_.Log();
    EXPECT_TRUE(registro.size() > log &&
                registro.back().find("La linea " + nlinea + " ya no esta en la mesa 12") !=
                    std::string::npos)
        << (registro.empty() ? "" : registro.back());
    mesa_.ComoLaDejaLaEstacion();
  }
}

INSTANTIATE_TEST_SUITE_P(Dialectos, LineaPerdidaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
