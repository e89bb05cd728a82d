#include "entry/varios_operadores.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/paso_inicio.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "entry/pasos_linea.h"
#include "keyboard/graba_linea.h"
#include "keyboard/linea_entrada.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional.h"
#include "platform/screen.h"
#include "tables/contadores_apertura.h"

std::string ParteOperador(Programa& p, const ContextoMulti& ctx, double x) {
  return FormatoImporteBd(p, x / ctx.Operadores);
}

PartesArticulo RepartoArticulo(double cantidad, double precio, int16_t operadores) {
  PartesArticulo partes;
  const int64_t milesimas = AMilesimas(cantidad);
  partes.Milesimas = ReparteIgual(milesimas, std::max<int>(operadores, 1));
  partes.Importes = Reparte(ACentimos(DeMilesimas(milesimas) * precio), partes.Milesimas);
  return partes;
}

namespace {

// The least m whose k * m / d is not below n / 2 (k, d above zero, n of
// any sign), exactly.
int64_t DesdeMitad(int64_t n, int64_t d, int64_t k) {
  const int64_t num = n * d;
  const int64_t den = 2 * k;
  int64_t q = num / den;
  if (q * den < num) ++q;
  return q;
}

}  // namespace

double PrecioDeParte(double precio, int64_t milesimas, Centimos importe) {
  if (milesimas == 0) return precio;
  const double cantidad = DeMilesimas(milesimas);
  // What the line writer does with the quantity and the price it is given.
  auto da_importe = [&](double unidad) { return ACentimos(cantidad * unidad) == importe; };
  if (da_importe(precio)) return precio;
  // With the price in units of 10^-decimales the line's amount in cents is
  // milesimas * m / 10^(decimales + 1), rounded half away from zero: the
  // prices m that give the share form one run, worked out exactly.
  const int64_t k = std::llabs(milesimas);
  const int64_t objetivo = milesimas < 0 ? -importe : importe;
  const int64_t c = std::llabs(objetivo);
  int64_t escala = 100;
  for (int decimales = 2; decimales <= 6; ++decimales, escala *= 10) {
    const int64_t d = escala * 10;
    int64_t desde = c == 0 ? -(DesdeMitad(1, d, k) - 1) : DesdeMitad(2 * c - 1, d, k);
    int64_t hasta = DesdeMitad(2 * c + 1, d, k) - 1;
    if (objetivo < 0) {
      std::swap(desde, hasta);
      desde = -desde;
      hasta = -hasta;
    }
    if (desde > hasta) continue;
    const int64_t m =
        std::clamp<int64_t>(std::llround(precio * static_cast<double>(escala)), desde, hasta);
    // The doubles of the writer may fall the other way at a run's end.
    for (const int64_t otro : {m, m - 1, m + 1}) {
      const double unidad = static_cast<double>(otro) / static_cast<double>(escala);
      if (otro >= desde && otro <= hasta && da_importe(unidad)) return unidad;
    }
  }
  return AEuros(importe) / cantidad;
}

namespace {

size_t IndiceOperador(const ContextoMulti& ctx) { return static_cast<size_t>(ctx.Operador); }

}  // namespace

void CantidadDeParte(Programa& p, ContextoMulti& ctx) {
  ctx.CantidadLinea = ctx.CantidadRepartida ? 1.0 : ctx.Q;
  ctx.CantidadRepartida = true;
  // The quantities do not depend on the price.
  const PartesArticulo partes = RepartoArticulo(ctx.CantidadLinea, 1, ctx.Operadores);
  p.Parte<VentanaPrincipal>().Frm().txtCantidad.SetText(
      FormatoCantidadBd(p, DeMilesimas(partes.Milesimas[IndiceOperador(ctx)])));
}

void PrecioDeParteLinea(Programa& p, const ContextoMulti& ctx) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  const std::string texto = frm.txtPrecio.Text();
  const std::string cantidad = frm.txtCantidad.Text();
  if (!platform::IsNumeric(texto) || !platform::IsNumeric(cantidad)) return;
  const double precio = platform::CDbl(texto);
  const PartesArticulo partes = RepartoArticulo(ctx.CantidadLinea, precio, ctx.Operadores);
  const size_t i = IndiceOperador(ctx);
  if (AMilesimas(platform::CDbl(cantidad)) != partes.Milesimas[i]) return;
  const double unidad = PrecioDeParte(precio, partes.Milesimas[i], partes.Importes[i]);
  if (unidad != precio) frm.txtPrecio.SetText(platform::CStr(unidad));
}

int32_t PuntosOperador(const ContextoMulti& ctx, double puntos) {
  return static_cast<int32_t>(std::floor(puntos / ctx.Operadores));
}

int32_t PuntosOperadorV(const ContextoMulti& ctx, double puntos) {
  return platform::CLng(FormatoImporte(puntos / ctx.Operadores));
}

namespace {

constexpr char kClicPedidos[] = "FpPedidos_Click";

// One call, from the table's stamp to the end steps.
class EntradaMulti {
 public:
  EntradaMulti(Programa& p, const BotonArticulo& articulo)
      : p_(p),
        a_(articulo),
        s_(p.Parte<SesionVenta>()),
        n_(p.Nucleo()),
        frm_(p.Parte<VentanaPrincipal>().Frm()),
        paso_(ManejadorEntrada(p, kRegistroMulti)) {}

  void Ejecuta() {
    try {
      Operadores();
    } catch (const std::exception& e) {
      EscribeLog(p_, kRegistroMulti + DescripcionError(e));
    }
    s_.EligeVariosOperadores(false);
    p_.Pantalla().SetMousePointer(platform::kPointerDefault);
    // The lines entered after it are the table's waiter's again.
    s_.SinOperadorDeLinea();
  }

 private:
  void Operadores() {
    paso_([&] { AbreMesaSiCerradaEnBase(p_); });
    // The dialog never accepts nobody; a list left empty still enters the
    // touched article once, under no operator, rather than dropping it.
    std::vector<EstadoNucleo::OperadorElegido> operadores = n_.OperadoresSeleccionados;
    if (operadores.empty()) operadores.emplace_back();
    ctx_.Operadores = static_cast<int16_t>(operadores.size());
    paso_([&] { ctx_.CantidadGuardada = frm_.txtCantidad.Text(); });
    paso_([&] {
      if (!ctx_.CantidadGuardada.empty()) ctx_.Q = platform::CDbl(ctx_.CantidadGuardada);
    });
    for (int16_t i = 0; i < ctx_.Operadores; ++i) {
      ctx_.Operador = i;
      if (!UnOperador(operadores[static_cast<size_t>(i)].Codigo)) return;
    }
  }

  // False when the entry stops for this and the later operators.
  bool UnOperador(const std::string& operador) {
    // The previous operator's line emptied the entry boxes.
    paso_([&] { frm_.txtCantidad.SetText(ctx_.CantidadGuardada); });
    paso_([&] { frm_.TxtCodigo.SetText(a_.Codigo); });
    ctx_.CantidadRepartida = false;
    s_.OperadorDeLinea(operador);
    s_.EligeCalificadores({});
    s_.PuntosDeLinea(0);
    paso_([&] { frm_.TxtDescripcion.SetCaption(a_.Descripcion); });
    s_.ArticuloTomado(a_.TipoArticulo, a_.IvaArticulo);

    // Each operator's block gets the touched record afresh, so that none
    // of them writes the caller's.
    BotonArticulo articulo = a_;
    const std::string& t = a_.TipoArticulo;
    bool sigue = true;
    if (t == "M") {
      paso_([&] { sigue = MenuPlatosMulti(p_, articulo, ctx_); });
    } else if (t == "L") {
      paso_([&] { sigue = LicorVariosOperadores(p_, articulo, ctx_); });
    } else if (t == "F") {
      paso_([&] { sigue = MenuComidaRapidaMulti(p_, articulo, ctx_); });
    } else if (t == "Z" || t == "T" || t == "V" || t == "A") {
      paso_([&] { sigue = CombinadoVariosOperadores(p_, articulo, t, ctx_); });
    } else {
      CaminoGeneral();
    }
    return sigue;
  }

  void CaminoGeneral() {
    s_.PuntosDeLinea(PuntosOperador(ctx_, a_.Puntos));
    s_.DescripcionDeLinea(a_.DescripcionTactil);
    paso_([&] { frm_.txtPrecio.SetText(PrecioTarifaEntrada(p_, PreciosDe(a_))); });
    paso_([&] { CantidadDeParte(p_, ctx_); });
    s_.PreparacionYFamilia(a_.LugarPreparacion, a_.CodigoFamilia);
    if (a_.Calificador) PasoCalificadores(p_, kRegistroMulti);
    if (paso_.Si([&] { return frm_.txtPrecio.Text() == "0"; })) {
      PreguntaPrecio(p_, true, kRegistroMulti);
      paso_([&] { frm_.txtPrecio.SetText(n_.ValorIntroducido); });
      if (n_.Cancelado) {
        paso_([&] { borrarlinea(p_); });
        return;
      }
    }
    paso_([&] { PrecioDeParteLinea(p_, ctx_); });
    paso_([&] { GrabaLineaMesa(p_); });
  }

  Programa& p_;
  const BotonArticulo& a_;
  SesionVenta& s_;
  EstadoNucleo& n_;
  FrmVentasTactilSuper& frm_;
  PasoInicio paso_;
  ContextoMulti ctx_;
};

}  // namespace

void VerificaCodigoTactilMulti(Programa& p, const BotonArticulo& articulo) {
  EntradaMulti(p, articulo).Ejecuta();
}

TeclaPedidos::TeclaPedidos(Programa& p, FrmVentasTactilSuper& frm) : p_(p) {
  frm.FpPedidos.Click = [this] { FpPedidos_Click(); };
}

void TeclaPedidos::FpPedidos_Click() {
  ConRegistro(p_, kClicPedidos, [&] {
    if (GuardiaOperador(p_)) return;
    if (!p_.Parte<AjustesModosTrabajo>().UsaMultiOper) {
      p_.Parte<PuertoAparcados>().PedidoCliente();
      return;
    }
    SesionVenta& s = p_.Parte<SesionVenta>();
    EstadoNucleo& n = p_.Nucleo();
    s.EligeVariosOperadores(false);
    // Only the dialog's own accept counts: a choice it never offered, or
    // one an earlier dialog's answer left, chooses nobody.
    n.Cancelado = true;
    ConRegistro(p_, kClicPedidos,
                [&] { p_.Parte<AnfitrionDialogos>().MuestraModal(kDialogoVariosOperadores); });
    if (!n.Cancelado) s.EligeVariosOperadores(true);
  });
}
