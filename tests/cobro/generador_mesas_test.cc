#include "cobro/generador_mesas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/generador_mesas_invariantes.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "cobro/orden_cierre.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dinero.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"

namespace {

// The tables of many seeds collected one after another on table 12 of one
// till (series "A", tickets on COM1): for each, the road is run, its
// records and tickets checked to the cent, and a failing seed reported
// with its table and every fault it showed.
class GeneradorMesasTest : public ::testing::Test {
 protected:
  GeneradorMesasTest() {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    m_.p().Parte<AjustesImpresion>().ImprimeContado = true;
    m_.Sql("UPDATE LugaresServicios SET F12 = 'T'");
    impresiones_.Puerto("COM1");
  }

  // Table 12 holding `mesa` and current, as the station leaves it, with
  // nothing recorded yet.
  void Abre(const MesaGenerada& mesa) {
    m_.Sql("DELETE FROM VentasSinZeta");
    m_.Sql("DELETE FROM LineasVentasSinZeta");
    m_.Sql("DELETE FROM Cobros");
    BorrarLineasMesa(m_.p(), "12");
    m_.Sql(
        "UPDATE DefMesas SET MesaAbierta = 1, Cliente = '0', Impreso = 0, Norden = '0', "
        "Descuento = ?, DesactivaIva = ? WHERE nMesa = 12",
        {platform::Variant(mesa.descuento), platform::Variant(int64_t{mesa.iva_incluido ? 0 : 1})});
    m_.Abre("12", mesa.lineas);
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    m_.ComoLaDejaLaEstacion();
    impresiones_.NuevosTickets();
  }

  // The checks of every road once it collected the whole table into
  // `documentos` documents, each printed once on the ticket port.
  std::vector<std::string> Comprueba(const MesaGenerada& mesa, size_t documentos) {
    std::vector<std::string> fallos;
    const std::vector<DocumentoRegistrado> docs = DocumentosRegistrados(m_);
    if (docs.size() != documentos) {
      fallos.push_back(std::to_string(docs.size()) + " documentos registrados, y no " +
                       std::to_string(documentos));
    }
    CuadraCadaDocumento(mesa, docs, fallos);
    CuadraConLaMesa(mesa, docs, fallos);
    const std::vector<ImpresionesCobro::Ticket> tickets = impresiones_.NuevosTickets();
    for (const DocumentoRegistrado& d : docs) {
      size_t vistos = 0;
      for (const ImpresionesCobro::Ticket& t : tickets) {
        if (t.codigo != d.codigo) continue;
        ++vistos;
        CuadraTicket(mesa, d, t.texto, fallos);
      }
      if (vistos != 1) {
        fallos.push_back(d.codigo + ": impreso " + std::to_string(vistos) + " veces");
      }
    }
    if (m_.inst().CuentaLineas("12") != 0) fallos.push_back("la mesa sigue con lineas");
    return fallos;
  }

  // Every seed of `semillas` drawn with `opciones` and collected by
  // `cobra`, which answers the faults it saw; a failing seed is reported
  // with its table, the first failing seed named last.
  void PorCadaMesa(const std::vector<uint64_t>& semillas, const OpcionesMesa& opciones,
                   const std::function<std::vector<std::string>(const MesaGenerada&)>& cobra) {
    int fallidas = 0;
    uint64_t primera = 0;
    for (uint64_t semilla : semillas) {
      const MesaGenerada mesa = GeneraMesa(semilla, opciones);
      Abre(mesa);
      const std::vector<std::string> fallos = cobra(mesa);
      if (fallos.empty()) continue;
      if (fallidas++ == 0) primera = semilla;
      if (fallidas > 5) continue;
      std::string texto = mesa.Texto();
      for (const std::string& f : fallos) texto += "  -> " + f + "\n";
      ADD_FAILURE() << texto;
    }
    EXPECT_EQ(fallidas, 0) << "primera semilla que falla: " << primera;
  }

  MesaEnPantalla m_;
  ImpresionesCobro impresiones_{m_};
};

// The rates the demo's TiposIva holds a row for.
OpcionesMesa ConTiposDeLaTabla() {
  OpcionesMesa o;
  o.tipos_iva = {10, 21};
  o.bono = false;
  o.descuento_mesa = false;
  return o;
}

TEST(GeneradorMesas, TheSameSeedDrawsTheSameTableAndTheSeedsDrawEveryKindOfLine) {
  EXPECT_EQ(GeneraMesa(42).Texto(), GeneraMesa(42).Texto());
  EXPECT_NE(GeneraMesa(42).Texto(), GeneraMesa(43).Texto());
  std::map<std::string, int> vistos;
  for (uint64_t s = 1; s <= 200; ++s) {
    const MesaGenerada mesa = GeneraMesa(s);
    EXPECT_GT(mesa.Total(), 0) << mesa.Texto();
    vistos[mesa.iva_incluido ? "incluido" : "aparte"]++;
    if (mesa.descuento != 0) vistos["descuento mesa"]++;
    for (const LineaPedido& l : mesa.lineas) {
      vistos["IVA " + std::to_string(static_cast<int>(l.IvaArticulo))]++;
      vistos["tipo " + l.TipoArticulo]++;
      vistos["camarero " + l.Operador]++;
      if (l.Descripcion.rfind("Invita.", 0) == 0) vistos["invitacion"]++;
      if (l.Descripcion.rfind("Descuento", 0) == 0) vistos["descuento linea"]++;
      if (l.Descripcion.rfind("Precio", 0) == 0) vistos["precio tecleado"]++;
      if (l.Precio < 0) vistos["bono"]++;
    }
  }
  for (const char* clase :
       {"incluido", "aparte", "descuento mesa", "IVA 0", "IVA 4", "IVA 10", "IVA 21", "tipo N",
        "tipo P", "tipo W", "camarero 2", "camarero 3", "camarero 4", "invitacion",
        "descuento linea", "precio tecleado", "bono"}) {
    EXPECT_GT(vistos[clase], 0) << clase;
  }
}

TEST_F(GeneradorMesasTest, TheTillsWholeCollectionInCashAddsUpToTheCent) {
  PorCadaMesa(SemillasMesa(1000, 120), ConTiposDeLaTabla(), [this](const MesaGenerada& mesa) {
    if (!CobraMesaContado(m_.p(), "")) return std::vector<std::string>{"no se registro"};
    return Comprueba(mesa, 1);
  });
}

// The close order another till sends: one to four customers, each a
// document of its amount (equal parts of a discounted table, any share
// otherwise), paid in cash, by card, on account, in courtesy or over two
// forms.
std::vector<std::string> OrdenDeClientes(MesaEnPantalla& m, const MesaGenerada& mesa,
                                         size_t& documentos) {
  SemillaMesa r(mesa.semilla * 7919 + 1);
  const int n = static_cast<int>(r.Entre(1, 4));
  OrdenCierre orden;
  orden.Numero = 7;
  const Centimos total = mesa.Cobro();
  std::vector<Centimos> importes;
  if (mesa.descuento != 0) {
    importes = ReparteIgual(total, n);
  } else {
    std::vector<int64_t> pesos;
    for (int i = 0; i < n; ++i) pesos.push_back(r.Entre(1, 10));
    importes = Reparte(total, pesos);
  }
  const std::vector<std::string> formas = {"CON", "TAR", "CRE", "COS", "XXX"};
  Centimos partido = 0;
  std::string clientes;
  for (int i = 0; i < n; ++i) {
    const std::string forma = r.Uno(formas);
    if (forma == "XXX") partido += importes[static_cast<size_t>(i)];
    char cifra[32];
    std::snprintf(cifra, sizeof cifra, "%.2f", AEuros(importes[static_cast<size_t>(i)]));
    clientes += (i ? "," : "") + std::string(cifra) + "#" + std::to_string(3 + i) + "#0#0#" + forma;
  }
  orden.Clientes = clientes;
  orden.FormaPago1 = "CON";
  orden.FormaPago2 = "TAR";
  if (partido != 0) {
    const Centimos primera = r.Entre(0, partido);
    orden.Importe1 = AEuros(primera);
    orden.Importe2 = AEuros(partido - primera);
  }
  documentos = static_cast<size_t>(n);
  CobraMesaRemota(m.p(), orden);
  return {};
}

TEST_F(GeneradorMesasTest, DISABLED_ACloseOrderOfOneToFourCustomersAddsUpToTheCent) {
  PorCadaMesa(SemillasMesa(2000, 120), ConTiposDeLaTabla(), [this](const MesaGenerada& mesa) {
    size_t documentos = 0;
    OrdenDeClientes(m_, mesa, documentos);
    return Comprueba(mesa, documentos);
  });
}

}  // namespace
