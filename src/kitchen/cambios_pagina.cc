/*
 * Lays out the chits that tell a kitchen printer or an office printer that a line has been
 * cancelled or changed. Each of the four entry points turns the quantity text into a number, makes
 * an empty group "0" and prints through a Cambio of its own, which picks the current page printer.
 * Cambio draws from top to bottom: a method steps the shared height, then prints at it. The
 * operator, table and original line come from the line editor, the current modifiers from the sale
 * session, so both must be filled before the call.
 */
#include "kitchen/cambios_pagina.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "keyboard/clic_linea.h"
#include "kitchen/comanda_pagina.h"
#include "kitchen/documento_pagina.h"
#include "platform/page_printer.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/camarero_papeleta.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"

namespace {

// Heights are kept in centimetres and converted with this factor, while horizontal positions are
// written directly in twips: 567 is 1 cm, 283.5 half a centimetre and 56.7 a millimetre.
constexpr double kCm = platform::kTwipsPerCentimetre;

enum class Destino { kCocina, kOffice };

// A group that is not a number (a course code of letters) still names a
// course, so its chit prints whole instead of failing halfway.
bool HayCurso(const std::string& grupo) {
  // Blank text and any numeric zero mean no course. The IsNumeric test comes first so that CDbl
  // only gets text it can convert: "0" gives false, "2" and "A" give true.
  if (platform::Trim(grupo).empty()) return false;
  return !platform::IsNumeric(grupo) || platform::CDbl(grupo) != 0;
}

// One chit being printed on the current page printer.
class Cambio {
 public:
  // The clock is read once here, so the time and the date on one chit cannot fall on different
  // sides of midnight.
  Cambio(Programa& p, Destino destino, std::string registro)
      : p_(p),
        imp_(Actual(p)),
        editor_(p.Parte<DatosModificarLinea>()),
        destino_(destino),
        ahora_(p.Reloj().Now()),
        registro_(std::move(registro)) {}

  // With both optional lines, the kitchen form puts the place at 0 cm, the title at 0.5, the order
  // number at 1.1, the table at 1.6, the operator at 2.1, the time at 2.6 and the course at 3.6. A
  // line left out adds no step, so what follows moves up. The office form has no place heading and
  // starts its title at 0.
  void Anulacion(const std::string& lugar, const std::string& grupo, double cantidad,
                 const std::string& producto) {
    DocumentoPagina documento([this](const std::string& t) { EscribeLog(p_, t); }, imp_, registro_);
    Letra("ARIAL", 12, true);
    if (destino_ == Destino::kCocina) {
      y_ = 0;
      Imprime(567, lugar);
      y_ = 0.5;
    }
    imp_.SetFontSize(11);
    Imprime(0, "Anulación del siguiente Producto");
    Regla();
    if (p_.Parte<AjustesGlobalesDatos>().PedidosActivos) {
      y_ += 0.6;
      // This size stays in force for the table, operator and time below; without an order number
      // they print at 11.
      imp_.SetFontBold(true);
      imp_.SetFontSize(12);
      Imprime(1,
              "      Nº pedido " + DameNumeroPedidoMesa(p_, p_.Parte<SesionVenta>().MesaActual()));
    }
    if (!p_.Parte<AjustesVenta>().ActivarParaLlevar) {
      y_ += 0.5;
      Imprime(0, Mesa());
    }
    // At the left edge also right after the rule, which ends 10 cm in,
    // beyond the paper of a kitchen printer.
    y_ += 0.5;
    Imprime(
        0,
        LineaCamareroPapeleta(editor_.CamareroActual, ahora_, FormaCamarero::Responsable).Entera());
    y_ += 0.5;
    Imprime(0, Hora() + "   " + Fecha());
    y_ += 1;
    // Curso sets only the horizontal position, so the height must be set before it. Without a
    // course nothing prints and the height is not stepped, and the article takes this place.
    Posicion();
    Curso(grupo);
    y_ += HayCurso(grupo) ? 1 : 0;
    imp_.SetFontSize(destino_ == Destino::kCocina ? 9 : TamanoOffice());
    imp_.SetFontBold(false);
    Imprime(0, platform::CStr(cantidad) + " " + producto);
    Calificadores(Actuales());
    documento.Fin();
  }

  void Modificacion(const std::string& lugar, const std::string& grupo, double cantidad,
                    const std::string& producto) {
    DocumentoPagina documento([this](const std::string& t) { EscribeLog(p_, t); }, imp_, registro_);
    const LineaPedido& original = editor_.LineaOriginal;
    Letra("ARIAL", 12, true);
    // Unlike the cancellation, both forms put the title at 0.5 cm; the office form merely leaves
    // the heading's space empty.
    y_ = 0;
    if (destino_ == Destino::kCocina) Imprime(567, lugar);
    y_ = 0.5;
    imp_.SetFontSize(11);
    Imprime(0, "Modificación del siguiente Producto");
    Regla();
    y_ += 0.5;
    Imprime(0, Mesa());
    y_ += 0.5;
    Imprime(0, LineaCamareroPapeleta(editor_.CamareroActual, ahora_, FormaCamarero::HoraFechaCambio)
                   .Entera());
    y_ += 1;
    Posicion();
    Curso(grupo);
    y_ += HayCurso(grupo) ? 0.7 : 0;
    imp_.SetFontSize(9);
    imp_.SetFontBold(false);
    Imprime(0, platform::CStr(cantidad) + " " + producto);
    Calificadores(Actuales());

    y_ += 0.5;
    imp_.SetFontBold(true);
    Imprime(0, "Articulo Original");
    y_ += 0.5;
    // The former course follows "Articulo Original" on the printer's own
    // next line.
    if (HayCurso(original.Grupo)) {
      // No height is set here, unlike for the current course, so the name goes where the printer
      // stands after the previous Print. The step of 0.7 afterwards keeps the height in pace with
      // it. The kitchen form keeps the size last used.
      imp_.SetFontName("ARIAL");
      imp_.SetFontBold(true);
      if (destino_ == Destino::kOffice) imp_.SetFontSize(11);
      imp_.SetCurrentX(283.5);
      imp_.Print(DameNombrePlato(p_.Parte<GruposPlatoDatos>(), original.Grupo));
      y_ += 0.7;
    }
    imp_.SetFontSize(9);
    imp_.SetFontBold(false);
    const std::string antes = platform::CStr(original.Cantidad) + " ";
    // With TamanoCocina 9 the width is 11: an article of 11 characters stays whole, one of 12 is
    // cut into its first 10 and the rest from the 11th on. At 14 or more the width is held at 1,
    // so a longer text goes entirely to the second line.
    const int ancho = std::max(1, 29 - 2 * p_.Parte<AjustesCocinaEstacion>().TamanoCocina);
    if (destino_ == Destino::kOffice || platform::Len(producto) <= ancho) {
      Imprime(0, antes + producto);
    } else {
      Imprime(0, antes + platform::Left(producto, ancho - 1));
      y_ += 0.5;
      Imprime(56.7, platform::Mid(producto, ancho));
    }
    Calificadores(CalificadoresDe(original));

    // Rounded to whole steps, halves going to the even number under the default rounding mode: 2.5
    // gives 2 steps, 1 cm of feed. Zero or a negative setting feeds nothing.
    const double pasos = std::nearbyint(p_.Parte<AjustesImpresion>().PieAltoFactura);
    if (pasos > 0) y_ += 0.5 * pasos;
    Imprime(567, "- ");
    documento.Fin();
  }

 private:
  // A default printer opened here is stored in ImpresoraPagina, which owns it, so later chits use
  // it too until another is chosen. The chit holds only a reference, so the entry must not be
  // replaced while it prints.
  static platform::PagePrinter& Actual(Programa& p) {
    std::unique_ptr<platform::PagePrinter>& actual = p.Parte<ImpresoraPagina>().Actual;
    if (!actual) actual = p.Impresoras().OpenDefault();
    return *actual;
  }

  void Letra(const std::string& nombre, double tamano, bool negrita) {
    imp_.SetFontName(nombre);
    imp_.SetFontSize(tamano);
    imp_.SetFontBold(negrita);
  }
  void Posicion() { imp_.SetCurrentY(y_ * kCm); }
  void Situa(double x) {
    imp_.SetCurrentX(x);
    Posicion();
  }
  // Takes twips across and leaves y_ alone; the caller steps the height before the next line, or
  // the two would overprint.
  void Imprime(double x, const std::string& texto) {
    Situa(x);
    imp_.Print(texto);
  }
  // 10 cm, half a centimetre below the title.
  void Regla() { imp_.Line(0, (y_ + 0.5) * kCm, kFinReglaPagina, (y_ + 0.5) * kCm, 0); }
  // Leaves the font at bold 11, so the caller sets the size and weight again before the article.
  void Curso(const std::string& grupo) {
    if (!HayCurso(grupo)) return;
    Letra("ARIAL", 11, true);
    imp_.SetCurrentX(283.5);
    imp_.Print(DameNombrePlato(p_.Parte<GruposPlatoDatos>(), grupo));
  }
  double TamanoOffice() const { return 9 + p_.Parte<AjustesImpresion>().OfficeGrande; }
  // The modifiers sit at indexes 1 to 5 of the session's list; index 0 is not read.
  std::array<int16_t, 5> Actuales() const {
    const auto& elegidos = p_.Parte<SesionVenta>().CalificadoresElegidos();
    return {elegidos[1], elegidos[2], elegidos[3], elegidos[4], elegidos[5]};
  }
  // A code of 0 is an empty slot and takes no line: 3, 0, 7, 0, 0 prints two lines, 0.5 and 1 cm
  // below the article. The height stays at the last one printed, from where the caller goes on.
  void Calificadores(const std::array<int16_t, 5>& codigos) {
    for (int16_t codigo : codigos) {
      if (codigo == 0) continue;
      y_ += 0.5;
      if (destino_ == Destino::kCocina) {
        TamanoPagina(imp_, p_.Parte<AjustesCocinaEstacion>().TamanoCocina);
      } else {
        imp_.SetFontSize(TamanoOffice());
      }
      imp_.SetFontBold(false);
      Imprime(567, "- " + DameDescripcionCalificador(p_, codigo));
    }
  }
  std::string Mesa() const {
    return editor_.AuxDefinicionMesaActual + " de " + editor_.AuxLugarServicio;
  }
  std::string Hora() const { return platform::FormatDate(ahora_, "hh:mm"); }
  std::string Fecha() const { return platform::FormatDate(ahora_, "dd/mm/yy"); }

  Programa& p_;
  platform::PagePrinter& imp_;
  const DatosModificarLinea& editor_;
  Destino destino_;
  platform::DateTime ahora_;
  // What the document's end logs when the chit leaves it on an error.
  std::string registro_;
  // The vertical position, in centimetres.
  double y_ = 0;
};

void SinGrupoEsCero(std::string& grupo) {
  if (grupo.empty()) grupo = "0";
}

}  // namespace

void ImprimirAnulacionCocinaImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto) {
  // Tested before anything else, so for such a place the group stays as given and the quantity is
  // not even converted.
  if (platform::InStr(platform::UCase(Lugar), "OFFICE") > 0) return;
  SinGrupoEsCero(Grupo);
  const double cantidad = platform::CDbl(Cantidad);
  Cambio(p, Destino::kCocina, "ImprimirAnulacionCocinaImpresora ")
      .Anulacion(Lugar, Grupo, cantidad, Producto);
}

void ImprimirAnulacionOfficeImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto) {
  // Converted before the group is touched and before a printer is opened, so a quantity that is no
  // number leaves the caller's group unchanged.
  const double cantidad = platform::CDbl(Cantidad);
  SinGrupoEsCero(Grupo);
  Cambio(p, Destino::kOffice, "ImprimirAnulacionOfficeImpresora ")
      .Anulacion(Lugar, Grupo, cantidad, Producto);
}

void ImprimirModificacionCocinaImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                         const std::string& Cantidad, const std::string& Producto) {
  const double cantidad = platform::CDbl(Cantidad);
  SinGrupoEsCero(Grupo);
  Cambio(p, Destino::kCocina, "ImprimirModificacionCocinaImpresora ")
      .Modificacion(Lugar, Grupo, cantidad, Producto);
}

void ImprimirModificacionOfficeImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                         const std::string& Cantidad, const std::string& Producto) {
  const double cantidad = platform::CDbl(Cantidad);
  SinGrupoEsCero(Grupo);
  Cambio(p, Destino::kOffice, "ImprimirModificacionOfficeImpresora ")
      .Modificacion(Lugar, Grupo, cantidad, Producto);
}
