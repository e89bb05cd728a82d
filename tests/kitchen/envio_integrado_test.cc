// The kitchen key on a table whose places are served by every kind of
// kitchen device at once, and the office printers beside them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/mensajes.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "keyboard/rejilla_lineas.h"
#include "kitchen/cocina_prueba.h"
#include "kitchen/envio_cocina.h"
#include "kitchen/envio_prueba.h"
#include "kitchen/integrado_prueba.h"
#include "platform/controls_grid.h"
#include "salesrules/documento_impresion.h"

namespace {

using Textos = std::vector<std::string>;

// What one send left on each device.
struct Salidas {
  std::string lpt1;
  Textos pantalla;
  Textos horno;
  std::string lpt2;
  Textos office;
};

// The customer-orders table 999 with waiter 4 (Ana): Sopa for the places 1
// and 3, Filete for 12, Pan for none. Place 1 is the port LPT1 (it takes
// next-course requests), 3 the kitchen display, 12 the installed printer
// HORNO; the office is the port LPT2 and the installed printer OFFICE.
// Installed printers are page printers or raw queues as the case says.
class EnvioIntegrado {
 public:
  explicit EnvioIntegrado(bool cocina_windows, bool para_llevar) : dispositivos_(prueba_) {
    Programa& q = p();
    prueba_.Ejecuta("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo) VALUES (?, ?, ?, ?)",
                    {"4", "Ana", "SINFOTO", true});
    prueba_.Ejecuta("UPDATE DefMesas SET Operador = '4' WHERE nMesa = 999");
    // Ana chosen at the screen: the table and its slips are hers.
    q.Parte<SesionVenta>().CamareroElegido("4");
    prueba_.Abre("999");
    AjustesImpresion& ajustes = q.Parte<AjustesImpresion>();
    ajustes.CocinaWindows = cocina_windows;
    ajustes.TicketCorto = false;
    ajustes.PausaImp = 500;
    ajustes.LineasFinTicket = 0;
    ajustes.ImprimeOffice = true;
    ajustes.SiguiPlatosOffice = false;
    ajustes.PuertoOffice = {"LPT2", "OFFICE"};
    ajustes.PuertoOfficeExclu = "";
    ajustes.SiguientesPlatos = {"1"};
    for (const char* puerto : {"LPT1", "LPT2"}) dispositivos_.Puerto(puerto);
    for (const char* instalada : {"HORNO", "OFFICE"}) {
      dispositivos_.Instala(instalada);
      dispositivos_.Cola(instalada);
    }
    prueba_.Impresora("1", "LPT1");
    prueba_.Impresora("3", "PANTALLA");
    prueba_.Impresora("12", "HORNO");
    prueba_.Linea("SOPA", "1#3", "N", "Sopa");
    prueba_.Linea("FILETE", "12", "N", "Filete");
    prueba_.Linea("PAN", "0", "N", "Pan");
    Cargagrid(q);
    q.Pantalla().user().Whenever("FrmMensaje", [this, para_llevar](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      preguntas_.push_back(m.LblMensaje.Caption());
      (para_llevar ? m.Command1 : m.Command2).Click();
    });
    ventana_ = prueba_.Mensajes().size();
    prueba_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return prueba_.p(); }

  // The kitchen key, and what each device got from it.
  Salidas Envia() {
    p().Parte<VentanaPrincipal>().Frm().CmdCocina.Click();
    Salidas s;
    s.lpt1 = dispositivos_.Recibido("LPT1");
    for (const auto& f : prueba_.Consulta(
             "SELECT Id, NMesa, Descripcion, EnviadoDesde, NumeroPedido, ParaLlevar, Impreso "
             "FROM avisococina WHERE Id > " +
             std::to_string(ultima_fila_) + " ORDER BY Id")) {
      ultima_fila_ = std::stoi(f[0]);
      s.pantalla.push_back(f[1] + " " + f[2] + "@" + f[3] + " n" + f[4] + " llevar " + f[5] +
                           " impreso " + f[6]);
    }
    const bool windows = p().Parte<AjustesImpresion>().CocinaWindows;
    s.horno = windows ? dispositivos_.Paginas("HORNO") : dispositivos_.Trabajos("HORNO");
    s.lpt2 = dispositivos_.Recibido("LPT2");
    s.office = windows ? dispositivos_.Paginas("OFFICE") : dispositivos_.Trabajos("OFFICE");
    for (const char* instalada : {"HORNO", "OFFICE"}) {
      otra_ruta_ += windows ? dispositivos_.Trabajos(instalada).size()
                            : dispositivos_.Paginas(instalada).size();
    }
    return s;
  }

  // The Cocina flags of LineasMesa, in line order.
  std::vector<bool> EnviadasEnMemoria() {
    std::vector<bool> marcas;
    for (size_t i = 1; i < prueba_.s().LineasMesa.size(); ++i) {
      marcas.push_back(prueba_.s().LineasMesa[i].Cocina);
    }
    return marcas;
  }

  // The message-list entries since the fixture was made.
  Textos Mensajes() {
    const Textos todos = prueba_.Mensajes();
    return Textos(todos.begin() + static_cast<std::ptrdiff_t>(ventana_), todos.end());
  }

  EnvioPrueba prueba_;
  DispositivosCocina dispositivos_;
  Textos preguntas_;
  size_t ventana_ = 0;
  // Outputs of installed printers by the route their setting does not take.
  size_t otra_ruta_ = 0;
  int ultima_fila_ = 0;
};

// The slips of the ports and the display row, which differ only by the
// take-away answer's mark.
std::string Lpt1(const std::string& marca) {
  return M(32) + L("1") + L() + M(32) + L(" " + marca) + M(21) + M(21) + kGuiones +
         L("Ana 10:30   15/12/26") + M(14) + M(32) + L("MESA 999 de TERRAZA") + M(0) + M(0) + M(0) +
         M(21) + M(14) + L(" " + std::string(27, '-')) + L("1  Sopa") + L() + L() + "\x1bm";
}
std::string Lpt2(const std::string& marca) {
  return M(21) + L() + M(32) + L(" " + marca) + M(21) + L("Mesa 999 de TERRAZA") +
         L("Responsable Ana") + L("10:30   15/12/26") + L("Comensales 2") + M(14) + kGuiones +
         L("1 Sopa") + L("1 Filete") + L() + L() + "\x1bi";
}
Textos Pantalla(bool para_llevar) {
  return {"999 Sopa@3 n42 llevar " + std::string(para_llevar ? "True" : "False") +
          " impreso False"};
}

struct CasoEnvio {
  const char* como;
  bool cocina_windows;
  bool para_llevar;
  Textos horno;
  Textos office;
  int64_t espera;
};

Textos HornoPagina(const std::string& marca) {
  return {"12|   " + marca + "|MESA 999 de TERRAZA|Ana 10:30 15/12/26|" + kAsteriscos +
          "|1  Filete|-"};
}
Textos OfficePagina(const std::string& marca) {
  return {" " + marca + "|Mesa 999 de TERRAZA|Comensales 2|Ana 10:30   15/12/26|1  Sopa|1  Filete"};
}
// The raw slips carry only the take-away mark, the lines given.
Textos HornoRaw(const std::string& llevar) {
  return {L() + M(32) + "12" + M(0) + L() + llevar + M(32) + "MESA 999 de TERRAZA" + M(0) + L() +
          L("Ana 10:30 15/12/26") + L(kAsteriscos) + M(0) + "1  Filete" + M(0) + L() + L() + L() +
          L() + L() + L() + L() + "\x1bi\r\n"};
}
Textos OfficeRaw(const std::string& llevar) {
  return {llevar + M(32) + "Mesa 999 de TERRAZA" + M(0) + L() + L("Responsable Ana") +
          "10:30   15/12/26" + M(0) + L() + L("Comensales 2") + kGuiones + L("1 Sopa") +
          L("1 Filete") + L() + L() + "\x1bi\r\n"};
}

const CasoEnvio kCasosEnvio[] = {
    {"page printers, take-away", true, true, HornoPagina("Para LLEVAR"),
     OfficePagina("Para LLEVAR"), 1500},
    {"page printers, eat-in", true, false, HornoPagina("En SALA"), OfficePagina("En SALA"), 1500},
    {"raw spooler, take-away", false, true, HornoRaw(M(32) + " Para LLEVAR" + M(0) + L()),
     OfficeRaw(L() + M(32) + "Para LLEVAR" + M(0) + L()), 0},
    {"raw spooler, eat-in", false, false, HornoRaw(""), OfficeRaw(""), 0},
};

TEST(EnvioIntegradoTest, TheKitchenKeyReachesEveryDeviceByItsRouteAndOnlyOnce) {
  for (const CasoEnvio& c : kCasosEnvio) {
    SCOPED_TRACE(c.como);
    EnvioIntegrado envio(c.cocina_windows, c.para_llevar);
    Programa& q = envio.p();
    const int64_t inicio = envio.prueba_.prueba().reloj().MonotonicMs();

    const Salidas primera = envio.Envia();

    const std::string marca = c.para_llevar ? "Para LLEVAR" : "En SALA";
    EXPECT_EQ(primera.lpt1, Lpt1(marca));
    EXPECT_EQ(primera.pantalla, Pantalla(c.para_llevar));
    EXPECT_EQ(primera.horno, c.horno);
    EXPECT_EQ(primera.lpt2, Lpt2(marca));
    EXPECT_EQ(primera.office, c.office);
    EXPECT_EQ(envio.otra_ruta_, 0u);
    EXPECT_EQ(envio.prueba_.prueba().reloj().MonotonicMs() - inicio, c.espera)
        << "PausaImp + 1000 between the port slip and the page slip only";
    EXPECT_EQ(envio.preguntas_, Textos{"¿Pedido Para LLEVAR?"});
    EXPECT_EQ(q.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar, c.para_llevar);
    // The send says what went to the kitchen; the bread has no place.
    const Textos enviado{"Mesa 999: enviado 1 Sopa, 1 Filete"};
    EXPECT_EQ(envio.Mensajes(), enviado);
    EXPECT_EQ(envio.EnviadasEnMemoria(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(envio.prueba_.EnviadasEnBase(), (Textos{"1", "1", "1"}));
    platform::FlexGrid& rejilla = q.Parte<VentanaPrincipal>().Frm().Prueba;
    ASSERT_GE(rejilla.Rows(), 4);
    for (int32_t fila = 1; fila < rejilla.Rows(); ++fila) {
      rejilla.SetRow(fila);
      rejilla.SetCol(1);
      EXPECT_EQ(rejilla.CellForeColor(), kColorEnviadaCocina) << fila;
    }

    // Everything is in the kitchen now: only the port that takes
    // next-course requests hears again.
    const Salidas segunda = envio.Envia();
    EXPECT_NE(segunda.lpt1.find("SIGUIENTES PLATOS"), std::string::npos) << segunda.lpt1;
    EXPECT_EQ(segunda.lpt1.find("Sopa"), std::string::npos);
    EXPECT_EQ(segunda.pantalla, Textos{});
    EXPECT_EQ(segunda.horno, Textos{});
    EXPECT_EQ(segunda.lpt2, "");
    EXPECT_EQ(segunda.office, Textos{});
    EXPECT_EQ(envio.otra_ruta_, 0u);
    EXPECT_EQ(envio.Mensajes(), enviado) << "nothing new went, nothing more is said";
  }
}

}  // namespace
