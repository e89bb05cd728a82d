/*
 * Gathers a short text summary of the till's cash session and shows it in a window with a single
 * exit key. Form_Load calls ResumenSesionCaja, which builds the lines from database reads and from
 * the program's state, and joins them into one label. Each database part runs in its own
 * ConRegistro, so one failure costs one line and not the whole summary.
 */
#include "dialogos/resumen_caja.h"

#include <exception>
#include <string>

#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventanas.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "platform/regional.h"
#include "tables/dinero_inicio.h"

namespace t = teclas_tactiles;

namespace {

using platform::Variant;

constexpr int32_t kMargenResumen = 240;
constexpr int32_t kAnchoResumen = 6960;
constexpr int32_t kAltoTituloResumen = 495;
constexpr int32_t kAltoResumenResumen = 2415;
constexpr int32_t kAltoTeclaResumen = 975;
constexpr int32_t kAnchoTeclaResumen = 2055;
// 240 + 495 + 120 = 855; the key's top then comes to 855 + 2415 + 120 = 3390.
constexpr int32_t kTopResumenResumen = kMargenResumen + kAltoTituloResumen + 120;
constexpr int32_t kTopTeclaResumen = kTopResumenResumen + kAltoResumenResumen + 120;
constexpr int32_t kAltoFormularioResumen =
    kTopTeclaResumen + kAltoTeclaResumen + kMargenResumen + t::kBarraTitulo;

// Takes the single value of a SUM query. SUM over no rows still returns one row, holding null, so
// the null test is what turns a day without movements into 0. State 1 is an open recordset.
double SumaResumen(const platform::Recordset& rs) {
  if (rs.State() != 1 || rs.Eof()) return 0;
  const Variant& v = rs.Field(0);
  return v.IsNull() ? 0 : v.AsDouble();
}

// Describes the session from the first row found for the till. A null Estado counts as closed, and
// a null date leaves the sentence without its date rather than failing.
std::string SesionResumen(platform::Connection& c, const std::string& caja) {
  platform::Recordset rs = c.Execute(
      "SELECT Estado, FechaInicio, FechaCierre FROM EstadoSesion WHERE ncaja = ?", {caja});
  if (rs.State() != 1 || rs.Eof()) return "Sesión sin iniciar";
  const Variant& estado = rs["Estado"];
  if (!estado.IsNull() && estado.AsBool()) {
    const Variant& inicio = rs["FechaInicio"];
    return "Sesión abierta desde " + (inicio.IsNull() ? std::string() : inicio.AsText());
  }
  const Variant& cierre = rs["FechaCierre"];
  return "Sesión cerrada el " + (cierre.IsNull()
                                     ? std::string()
                                     : platform::FormatDate(cierre.AsDateTime(), "DD/MM/YYYY"));
}

}  // namespace

// The order of the blocks is the order of the lines on screen. Each block computes its value first
// and appends last, so a read that throws adds nothing and the next block still runs. The log
// prefix comes from the caller because two forms share the function.
std::vector<std::string> ResumenSesionCaja(Programa& p, const std::string& registro) {
  const std::string& caja = p.Parte<AjustesPedidos>().CajaDefecto;
  platform::Connection& c = DE(p).Connection1();
  std::vector<std::string> lineas;
  ConRegistro(p, registro, [&] {
    const std::string descripcion = DameDescripcionCaja(p, caja);
    lineas.push_back("Caja " + caja + (descripcion.empty() ? "" : " " + descripcion));
  });
  ConRegistro(p, registro, [&] { lineas.push_back(SesionResumen(c, caja)); });
  ConRegistro(p, registro, [&] {
    const double dinero = SumaResumen(c.Execute(
        "SELECT SUM(Importe) FROM MovCaja WHERE NCaja = ? AND Z = 0 AND TMOVIMI = 'INICIACAJA'",
        {caja}));
    lineas.push_back("Dinero inicial: " + platform::FormatNumber(dinero, "0.00"));
  });
  ConRegistro(p, registro, [&] {
    const double veces = SumaResumen(
        c.Execute("SELECT SUM(Veces) FROM AperturaCajon WHERE Caja = ? AND Z = 0", {caja}));
    lineas.push_back("Aperturas de cajón: " + platform::FormatNumber(veces, "0"));
  });
  // Taken from the session in memory, without a query, so it needs no ConRegistro.
  lineas.push_back("Operador: " + p.Parte<SesionVenta>().NombreOperadorActual());
  return lineas;
}

// nombre serves twice: as the form's name and, kept in nombre_, as the log prefix for the reads
// made at load.
FrmResumenCaja::FrmResumenCaja(Programa& p, const std::string& nombre, const std::string& titulo)
    : platform::Form(p.Pantalla(), nombre), p_(p), nombre_(nombre) {
  Move(0, 0, kAnchoResumen + 2 * kMargenResumen, kAltoFormularioResumen);
  SetCaption(titulo);
  SetBackColor(t::kFondo);
  LblTitulo.Move(kMargenResumen, kMargenResumen, kAnchoResumen, kAltoTituloResumen);
  LblTitulo.SetCaption(titulo);
  LblTitulo.SetFontSize(16);
  LblResumen.Move(kMargenResumen, kTopResumenResumen, kAnchoResumen, kAltoResumenResumen);
  LblResumen.SetFontSize(14);
  for (platform::Label* rotulo : {&LblTitulo, &LblResumen}) {
    rotulo->SetBackColor(t::kFondo);
    rotulo->SetForeColor(t::kBlanco);
    rotulo->SetFontName("Arial");
    rotulo->SetFontBold(true);
  }
  // Aligned to the right edge of the labels: 240 + 6960 - 2055 = 5145.
  CmdSalir.Move(kMargenResumen + kAnchoResumen - kAnchoTeclaResumen, kTopTeclaResumen,
                kAnchoTeclaResumen, kAltoTeclaResumen);
  CmdSalir.SetCaption("Salir");
  t::Letra(CmdSalir, 14);
  CmdSalir.Click = [this] { Unload(); };
}

void FrmResumenCaja::Form_Load() {
  RedondeaFormulario(*this, 25);
  std::string texto;
  // The added space separates the form's name from the error text in the log.
  for (const std::string& linea : ResumenSesionCaja(p_, nombre_ + " ")) {
    // The break goes before each line except the first, so the label does not end in an empty
    // line.
    texto += (texto.empty() ? "" : "\n") + linea;
  }
  LblResumen.SetCaption(texto);
}
