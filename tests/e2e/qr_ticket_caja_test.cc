// The till's collections under certified invoicing on the real program, the
// demo's ticket printer as made (a raw queue, no page printer of its name)
// and the signing and QR stand-ins running: in cash, by card, in cash and
// card and in equal parts, every document's ticket carries its fiscal
// identifier and a QR that a QR reader reads as the document's own
// verification address.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/dispositivos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/qr_ticket_real.h"

namespace {

using std::chrono::seconds;

struct CobroCaja {
  const char* nombre;
  int partes;
  const char* forma;
  const char* entregado;   // typed on the payment form's keypad
  const char* forma_pago;  // as recorded
};

// The beer on the current table collected through the partial-collection
// key as `c` says; false when the payment form does not close.
bool Cobra(PuertaWeb& web, const CobroCaja& c) {
  MesaConCana(web);
  const Json abierta = AbreFormaCobroPorLaPuerta(web);
  if (!PuertaWeb::Visible(abierta, kFormaCobro)) return false;
  if (!EligePagoPorLaPuerta(web, abierta, c.partes, c.forma, c.entregado)) return false;
  auto [codigo, tras] = web.Pulsa(kFormaCobro, "CmdAceptar");
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); }, seconds(30));
  return !PuertaWeb::Visible(estado, kFormaCobro);
}

// The piece of an identifier only its document has: the one after its
// third "-" (from the document's signature).
std::string PiezaPropia(const std::string& huella) {
  size_t inicio = 0;
  for (int k = 0; k < 3 && inicio != std::string::npos; ++k) inicio = huella.find('-', inicio + 1);
  if (inicio == std::string::npos) return huella;
  return huella.substr(inicio + 1, huella.find('-', inicio + 1) - inicio - 1);
}

TEST(QrTicketCaja, EveryCollectionsTicketCarriesItsIdentifierAndAReadableQrOfItsAddress) {
  InstalacionReal inst;
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  DispositivosPago dispositivos = DispositivosPagoReales(inst);
  ProcesoHijo firmador = CertificacionReal(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana));

  const CobroCaja cobros[] = {
      {"contado", 1, "CmdContado", "", "CON"},
      {"tarjeta", 1, "CmdTarjeta", "", "TAR"},
      {"contado y tarjeta", 1, "CmdMixto", "1", "XXX"},
      {"partes iguales", 2, "CmdContado", "", "CON"},
  };
  size_t hechos = 0;
  for (const CobroCaja& c : cobros) {
    SCOPED_TRACE(c.nombre);
    ASSERT_TRUE(Cobra(web, c)) << RegistroTexto(inst);
    const size_t esperados = hechos + static_cast<size_t>(c.partes);
    // Each document signed, then printed.
    ASSERT_TRUE(EsperaHasta(
        [&] {
          return inst.Sql(
                     "SELECT count(*) FROM VentasSinZeta v JOIN FCertificadaDocumento d ON "
                     "d.Doc = v.Documento WHERE length(d.Huella) > 20") ==
                 std::to_string(esperados) + "\n";
        },
        seconds(60)))
        << inst.Sql("SELECT Documento, Tipo, FormaPago FROM VentasSinZeta") << RegistroTexto(inst);
    const std::vector<std::string> filas = LineasDe(
        inst.Sql("SELECT v.Documento || '|' || v.FormaPago || '|' || d.Huella || '|' || d.Url FROM "
                 "VentasSinZeta v JOIN FCertificadaDocumento d ON d.Doc = v.Documento ORDER BY "
                 "v.Documento LIMIT -1 OFFSET " +
                 std::to_string(hechos)));
    ASSERT_EQ(filas.size(), static_cast<size_t>(c.partes));
    for (const std::string& fila : filas) {
      const size_t a = fila.find('|');
      const size_t b = fila.find('|', a + 1);
      const size_t h = fila.find('|', b + 1);
      const std::string documento = fila.substr(0, a);
      const std::string huella = fila.substr(b + 1, h - b - 1);
      const std::string url = fila.substr(h + 1);
      SCOPED_TRACE(documento);
      EXPECT_EQ(fila.substr(a + 1, b - a - 1), c.forma_pago);
      ASSERT_FALSE(url.empty());
      const std::string pieza = PiezaPropia(huella);
      std::string trabajo;
      size_t donde = std::string::npos;
      EXPECT_TRUE(EsperaHasta(
          [&] {
            for (const std::string& t : TrabajosTicket(inst)) {
              donde = t.find(pieza);
              if (donde != std::string::npos) {
                trabajo = t;
                return true;
              }
            }
            return false;
          },
          seconds(20)))
          << huella << ::testing::PrintToString(TrabajosTicket(inst));
      if (trabajo.empty()) continue;
      EXPECT_NE(trabajo.find("TBAI-"), std::string::npos) << trabajo;
      EXPECT_EQ(QrDeTrabajo(trabajo, donde, inst.carpeta()), url) << trabajo;
    }
    hechos = esperados;
    CicloEstacion(web);
  }
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("fallo imprimeQR"), std::string::npos) << l;
    EXPECT_EQ(l.find("sin identificador fiscal"), std::string::npos) << l;
  }
}

}  // namespace
