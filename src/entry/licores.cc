#include "entry/licores.h"

#include <cstddef>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "entry/combinados.h"
#include "entry/escandallo_licor.h"
#include "entry/pasos_linea.h"
#include "entry/varios_operadores.h"
#include "entry/verifica_tactil.h"
#include "keyboard/graba_linea.h"
#include "keyboard/linea_entrada.h"
#include "mainwindow/dia_tarifa.h"
#include "masterdata/boton_articulo.h"
#include "masterdata/combinados.h"
#include "platform/regional_numbers.h"
#include "platform/screen.h"
#include "platform/variant.h"

namespace {

constexpr char kRegistroLicorTecleado[] = "VerificaCodigo";
constexpr char kRegistroLicorTactil[] = "VerificaCodigoTactil";

// A text column; Null as "", for the letter tests.
std::string TextoONada(const platform::Recordset& fila, const char* columna) {
  const platform::Variant& valor = fila[columna];
  return valor.IsNull() ? std::string() : valor.AsText();
}

// The drinks asked: txtCantidad's text, "1" when it is empty.
std::string UnidadesPedidas(Programa& p) {
  const std::string cantidad = Ventana(p).txtCantidad.Text();
  return cantidad.empty() ? "1" : cantidad;
}

// What the choice shows of the liquor.
struct DatosLicor {
  std::string Descripcion;
  std::string DescripcionTactil;
  std::string Foto;
};

// The choice of the components: TxtDescripcion shows the liquor; in shop
// mode the size-and-colour form, otherwise the combination dialog with the
// liquor in the combined-article list. Either starts from an empty list
// and a clear Cancelado, so only what it returns is entered.
void EligeComponentes(Programa& p, const std::string& registro, const DatosLicor& licor,
                      const std::string& unidades, bool tienda) {
  FrmVentasTactilSuper& frm = Ventana(p);
  EstadoNucleo& n = p.Nucleo();
  ConRegistro(p, registro, [&] { frm.TxtDescripcion.SetCaption(licor.Descripcion); });
  if (!tienda) {
    CargaLicorEnGrid(p, licor.Descripcion, frm.TxtCodigo.Text(), licor.Foto,
                     licor.DescripcionTactil);
    MuestraCombinacion(p, registro, "L", unidades);
    return;
  }
  p.Parte<SeleccionCombinado>().TipoArticuloSeleccion = "L";
  n.ValorIntroducido = unidades;
  n.TextoMensaje = frm.TxtDescripcion.Caption();
  n.ParametroDialogo = frm.TxtCodigo.Text();
  ConRegistro(p, registro, [&] {
    const SesionVenta& s = p.Parte<SesionVenta>();
    const std::string tarifa =
        DameLaTarifaToca(p, frm.LblTarifa.Caption(), s.TarifaMesa(), s.TarifaFinsemanaMesa(),
                         s.TarifaNocturnaMesa(), s.TarifaFestivoMesa());
    ServiciosLicores& servicios = p.Parte<ServiciosLicores>();
    // The form is always told this liquor, never left with the one before:
    // units that are no number ask for one, as the combination dialog does.
    if (servicios.PreparaCombinadoTienda) {
      servicios.PreparaCombinadoTienda(
          tarifa, frm.TxtDescripcion.Caption(), frm.TxtCodigo.Text(),
          platform::IsNumeric(unidades) ? platform::CDbl(unidades) : 1.0);
    }
  });
  n.ComponentesCombinado.clear();
  n.Cancelado = false;
  ConRegistro(p, registro,
              [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kDialogoCombinadoTienda); });
  if (n.Cancelado) n.ComponentesCombinado.clear();
}

// How a road reads the VIP bottle settings.
enum class CaminoBotella {
  // BotellasVip above 0; BotellasVipTipo 1 as a number the recipe line,
  // any other the dialog.
  kTecleado,
  // BotellasVipTipo "1" the recipe line, "2" the dialog when BotellasVip
  // is not 0, any other nothing.
  kTactil,
};

// The VIP bottle offer after a component of type `tipo`; true when the
// dialog was shown and accepted, so the pre-bill is wanted.
bool OfertaBotellaVip(Programa& p, const std::string& registro, CaminoBotella camino,
                      const std::string& tipo, const std::string& codigo_licor) {
  const AjustesTarifasArticulos& ajustes = p.Parte<AjustesTarifasArticulos>();
  if (tipo != "L" || !p.Parte<AjustesOfertasBonos>().UsoBonos) return false;
  bool receta = false;
  bool dialogo = false;
  if (camino == CaminoBotella::kTecleado) {
    if (ajustes.BotellasVip == 0) return false;
    receta = platform::Val(ajustes.BotellasVipTipo) == 1;
    dialogo = !receta;
  } else {
    receta = ajustes.BotellasVipTipo == "1";
    dialogo = ajustes.BotellasVipTipo == "2" && ajustes.BotellasVip != 0;
  }
  if (receta) {
    // The bottle of this liquor is the one whose recipe comes in.
    BuscamosUanadimosEscandallosLicor(p, codigo_licor);
    return false;
  }
  if (!dialogo) return false;
  EstadoNucleo& n = p.Nucleo();
  n.Cancelado = false;
  const bool mostrado = ConRegistro(
      p, registro, [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kDialogoBotellaVip); });
  return mostrado && !n.Cancelado;
}

// Reads every chosen code before any line is written. A code that names no
// article (or whose row cannot be read) is said on the message list, left
// in the code box, selected, and gives false.
bool LeeComponentes(Programa& p, const std::vector<std::string>& lista,
                    std::vector<platform::Recordset>& filas) {
  FrmVentasTactilSuper& frm = Ventana(p);
  filas.clear();
  filas.resize(lista.size());
  for (size_t i = 1; i < lista.size(); ++i) {
    if (lista[i].empty()) continue;
    ConRegistro(p, kRegistroLicorTactil, [&] { frm.TxtCodigo.SetText(lista[i]); });
    filas[i] = BuscaComponente(p);
    bool falta = true;
    ConRegistro(p, kRegistroLicorTactil, [&] { falta = filas[i].Eof(); });
    if (!falta) continue;
    EstadoNucleo& n = p.Nucleo();
    ConRegistro(p, kRegistroLicorTactil, [&] {
      n.TipoMensaje = 1;
      n.TextoMensaje = kCombinadoNoGenerado;
      AgregaMensajeLista(p);
    });
    ConRegistro(p, kRegistroLicorTactil, [&] {
      frm.TxtCodigo.SetSelStart(0);
      frm.TxtCodigo.SetSelLength(static_cast<int32_t>(frm.TxtCodigo.Text().size()));
    });
    p.Parte<SesionVenta>().PuntosDeLinea(0);
    return false;
  }
  return true;
}

// The price prompt of a component priced "0"; true when the line was
// recorded.
bool PrecioComponente(Programa& p) {
  PreguntaPrecio(p);
  ConRegistro(p, kRegistroLicorTactil,
              [&] { Ventana(p).txtPrecio.SetText(p.Nucleo().ValorIntroducido); });
  if (p.Nucleo().Cancelado) {
    borrarlinea(p);
    return false;
  }
  GrabaLineaMesa(p);
  return true;
}

// One touched component, its row read: its line, and the VIP bottle offer
// when it was recorded.
void ComponenteTactil(Programa& p, const BotonArticulo& licor, const platform::Recordset& c,
                      FinEntradaTactil& fin) {
  FrmVentasTactilSuper& frm = Ventana(p);
  SesionVenta& s = p.Parte<SesionVenta>();
  auto paso = [&p](auto&& sentencia) { return ConRegistro(p, kRegistroLicorTactil, sentencia); };
  std::string tipo;
  paso([&] { tipo = TextoONada(c, "TipoArticulo"); });
  paso([&] {
    const platform::Variant& puntos = c["Puntos"];
    s.PuntosDeLinea(puntos.IsNull() ? 0 : static_cast<int32_t>(puntos.AsInt()));
  });
  PasoDescripcion(p, c, DescripcionTactilLinea::kLeyenda);
  paso([&] { frm.txtCantidad.SetText("1"); });
  // A mixer comes with the drink.
  if (tipo == "R") {
    paso([&] { frm.txtPrecio.SetText("0"); });
  } else {
    PasoPrecioTarifa(p, c);
  }
  PasoLugaresYFamilia(p, c);
  const bool calificadores = licor.Calificador != 0;
  bool sin_precio = false;
  if (PideCantidadArticulo(p, c)) {
    if (!ParadaCantidad(p)) return;
    if (calificadores) PasoCalificadores(p);
    sin_precio = CondicionEntrada(
        p, [&] { return frm.txtPrecio.Text() == "0" && TextoONada(c, "tipolicor") != "R"; });
  } else {
    if (calificadores) PasoCalificadores(p);
    sin_precio = CondicionEntrada(p, [&] { return frm.txtPrecio.Text() == "0" && tipo != "R"; });
  }
  if (sin_precio) {
    if (!PrecioComponente(p)) return;
  } else {
    GrabaLineaMesa(p);
  }
  if (OfertaBotellaVip(p, kRegistroLicorTactil, CaminoBotella::kTactil, tipo, licor.Codigo)) {
    fin.PideCuenta = true;
  }
}

}  // namespace

void CargaLicorEnGrid(Programa& p, const std::string& descripcion, const std::string& /*codigo*/,
                      const std::string& foto, const std::string& descripcion_tactil) {
  ConRegistro(p, "CargaLicorEnGrid", [&] {
    for (DatosCombinado& entrada : p.Parte<CombinadosMemoria>().CategoriasCombinados) {
      if (entrada.Codigo != "X") continue;
      entrada.Descripcion = descripcion;
      entrada.DescripcionTactil = descripcion_tactil;
      entrada.Foto = foto;
      return;
    }
  });
}

FinBloque LicorTecleado(Programa& p, platform::Recordset& licor) {
  DatosLicor datos;
  PasoEntrada(p, [&] { datos.Descripcion = licor["Descripcion"].AsText(); });
  PasoEntrada(p, [&] { datos.DescripcionTactil = TextoONada(licor, "DescripcionTactil"); });
  PasoEntrada(p, [&] { datos.Foto = TextoONada(licor, "Foto"); });
  const std::string codigo_licor = Ventana(p).TxtCodigo.Text();
  EligeComponentes(p, kRegistroLicorTecleado, datos, UnidadesPedidas(p),
                   p.Parte<AjustesSistema>().EsTienda);
  bool precuenta = false;
  ReglasCombinado r;
  r.Registro = kRegistroLicorTecleado;
  r.MensajeFalta = kCombinadoNoGenerado;
  r.CantidadUno = true;
  r.TrasComponente = [&](const platform::Recordset* ultimo) {
    std::string tipo;
    PasoEntrada(p, [&] { tipo = TextoONada(ultimo != nullptr ? *ultimo : licor, "TipoArticulo"); });
    if (OfertaBotellaVip(p, kRegistroLicorTecleado, CaminoBotella::kTecleado, tipo, codigo_licor)) {
      precuenta = true;
    }
  };
  if (!BucleComponentes(p, r)) return FinBloque::kSalidaInmediata;
  return precuenta ? FinBloque::kFinPrecuenta : FinBloque::kFin;
}

void LicorTactil(Programa& p, BotonArticulo& licor, FinEntradaTactil& fin) {
  p.Pantalla().SetMousePointer(platform::kPointerHourglass);
  EligeComponentes(p, kRegistroLicorTactil,
                   {licor.Descripcion, licor.DescripcionTactil, licor.Foto}, UnidadesPedidas(p),
                   p.Parte<AjustesSistema>().EsTienda);
  // The list is taken once: no dialog of a component's stops changes
  // which components are entered.
  const std::vector<std::string> lista = p.Nucleo().ComponentesCombinado;
  std::vector<platform::Recordset> filas;
  if (LeeComponentes(p, lista, filas)) {
    for (size_t i = 1; i < lista.size(); ++i) {
      if (lista[i].empty()) continue;
      ConRegistro(p, kRegistroLicorTactil, [&] { Ventana(p).TxtCodigo.SetText(lista[i]); });
      ComponenteTactil(p, licor, filas[i], fin);
    }
  } else {
    fin.SalirYa = true;
  }
  // Whatever the dialogs did, the pointer never stays the hourglass.
  p.Pantalla().SetMousePointer(platform::kPointerDefault);
}

bool LicorVariosOperadores(Programa& p, BotonArticulo& licor, ContextoMulti& ctx) {
  FrmVentasTactilSuper& frm = Ventana(p);
  const std::string parte = ParteOperador(p, ctx, ctx.Q);
  ConRegistro(p, kRegistroMulti, [&] { frm.txtCantidad.SetText(parte); });
  if (!ctx.DialogoPreguntado) {
    p.Pantalla().SetMousePointer(platform::kPointerHourglass);
    EligeComponentes(p, kRegistroMulti, {licor.Descripcion, licor.DescripcionTactil, licor.Foto},
                     parte, false);
    ctx.DialogoPreguntado = true;
  } else {
    ConRegistro(p, kRegistroMulti, [&] { frm.TxtDescripcion.SetCaption(licor.Descripcion); });
  }
  ReglasCombinado r;
  r.Registro = kRegistroMulti;
  r.MensajeFalta = kCombinadoNoGenerado;
  r.PuntosDelComponente = true;
  r.Calificadores = CalificadoresComponente::kNinguno;
  r.Multi = &ctx;
  return BucleComponentes(p, r);
}
