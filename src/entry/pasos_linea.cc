#include "entry/pasos_linea.h"

#include <exception>
#include <utility>

#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "keyboard/graba_linea.h"
#include "keyboard/linea_entrada.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"

namespace {

// A flag column: Null is false; any other value as the runtime reads it.
bool Bandera(const platform::Recordset& articulo, const char* columna) {
  const platform::Variant& valor = articulo[columna];
  return !valor.IsNull() && valor.AsBool();
}

}  // namespace

void TecladoNumerico(Programa& p, const char* registro) {
  AnfitrionDialogos& dialogos = p.Parte<AnfitrionDialogos>();
  if (!dialogos.Existe(kDialogoTecladoNumerico)) return;
  ConRegistro(p, registro, [&] { dialogos.MuestraModal(kDialogoTecladoNumerico); });
}

bool PasoEntrada(Programa& p, const std::function<void()>& paso) {
  return ConRegistro(p, kRegistroEntrada, paso);
}

PasoInicio::Manejador ManejadorEntrada(Programa& p, std::string registro) {
  return [&p, registro = std::move(registro)](const std::exception& e) {
    EscribeLog(p, registro + DescripcionError(e));
    return PasoInicio::kSigue;
  };
}

bool CondicionEntrada(Programa& p, const std::function<bool()>& prueba) {
  bool cumple = true;
  PasoEntrada(p, [&] { cumple = prueba(); });
  return cumple;
}

void PasoDescripcion(Programa& p, const platform::Recordset& articulo,
                     DescripcionTactilLinea origen) {
  FrmVentasTactilSuper& frm = Ventana(p);
  SesionVenta& sesion = p.Parte<SesionVenta>();
  PasoEntrada(p, [&] { frm.TxtDescripcion.SetCaption(articulo["Descripcion"].AsText()); });
  switch (origen) {
    case DescripcionTactilLinea::kLeyenda:
      sesion.DescripcionDeLinea(frm.TxtDescripcion.Caption());
      break;
    case DescripcionTactilLinea::kColumna:
      PasoEntrada(p, [&] { sesion.DescripcionDeLinea(articulo["DescripcionTactil"].AsText()); });
      break;
    case DescripcionTactilLinea::kSinTocar:
      break;
  }
}

void PasoPrecioTarifa(Programa& p, const platform::Recordset& articulo) {
  PasoEntrada(p, [&] {
    PreciosTarifa precios;
    for (size_t i = 0; i < precios.size(); ++i) {
      const std::string columna = "PVP" + std::to_string(i + 1);
      // A price never given is 0, as for the article keys: one empty tariff
      // column must not leave the entry without any price.
      const platform::Variant& pvp = articulo[columna];
      precios[i] = platform::CStr(pvp.IsNull() ? 0.0 : pvp.AsDouble());
    }
    Ventana(p).txtPrecio.SetText(PrecioTarifaEntrada(p, precios));
  });
}

void PasoCantidadDefecto(Programa& p) {
  PasoEntrada(p, [&] {
    platform::TextBox& cantidad = Ventana(p).txtCantidad;
    if (cantidad.Text().empty()) cantidad.SetText("1");
  });
}

void PasoLugaresYFamilia(Programa& p, const platform::Recordset& articulo) {
  SesionVenta& sesion = p.Parte<SesionVenta>();
  // A place the record cannot give is none ("0"); a family it cannot give
  // keeps the one before.
  std::string lugar;
  PasoEntrada(p, [&] {
    const platform::Variant& valor = articulo["LugarPreparacion"];
    if (!valor.IsNull()) lugar = valor.AsText();
  });
  std::string familia = sesion.FamiliaActual();
  PasoEntrada(p, [&] { familia = articulo["CodigoFamilia"].AsText(); });
  sesion.PreparacionYFamilia(lugar, familia);
}

bool PideCantidadArticulo(Programa& p, const platform::Recordset& articulo) {
  return CondicionEntrada(p, [&] { return Bandera(articulo, "PararCantidad"); });
}

bool TomaCalificadoresArticulo(Programa& p, const platform::Recordset& articulo) {
  return CondicionEntrada(p, [&] { return Bandera(articulo, "Calificador"); });
}

bool ParadaCantidad(Programa& p, bool precio_del_parametro) {
  FrmVentasTactilSuper& frm = Ventana(p);
  EstadoNucleo& n = p.Nucleo();
  if (CondicionEntrada(p, [&] {
        const std::string texto = frm.txtCantidad.Text();
        return !platform::IsNumeric(texto) || texto == "1";
      })) {
    // Without a keypad the preset answer is the one taken; an earlier
    // dialog's cancel never stands for this prompt's.
    n.Cancelado = false;
    n.TextoMensaje = kTextoCambioCantidad;
    n.ParametroDialogo = "cantidad";
    n.ValorIntroducido = "1";
    TecladoNumerico(p);
    PasoEntrada(p, [&] { frm.txtCantidad.SetText(n.ValorIntroducido); });
    if (precio_del_parametro) {
      PasoEntrada(p, [&] {
        if (platform::IsNumeric(n.ParametroDialogo)) frm.txtPrecio.SetText(n.ParametroDialogo);
      });
    }
    if (n.Cancelado) {
      borrarlinea(p);
      return false;
    }
  }
  // A quantity typed before the code asks nothing, so nothing here was
  // cancelled: a cancel left by another dialog never discards the entry.
  return true;
}

void PasoCalificadores(Programa& p, const char* registro) {
  SesionVenta& sesion = p.Parte<SesionVenta>();
  BorraCalificadoresPendientes(sesion);
  // The dialog's answers start afresh: no earlier choice or cancel stands.
  sesion.EligeCalificadores({});
  p.Nucleo().Cancelado = false;
  p.Nucleo().ValorIntroducido = "NOGRABAR";
  ConRegistro(p, registro,
              [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kDialogoCalificadores); });
  anadecalificadores(p);
}

void PreguntaPrecio(Programa& p, bool con_teclado, const char* registro, const char* modo) {
  EstadoNucleo& n = p.Nucleo();
  n.Cancelado = false;
  n.ValorIntroducido = "0";
  n.TextoMensaje = kTextoIntroducePrecio;
  // The mode is this prompt's own: one an earlier prompt left (the diners'
  // count) would hide the cancel key and refuse a price with cents.
  n.ParametroDialogo = modo;
  if (con_teclado) TecladoNumerico(p, registro);
}

bool PrecioDado(Programa& p) {
  const EstadoNucleo& n = p.Nucleo();
  return !n.Cancelado && platform::IsNumeric(n.ValorIntroducido) &&
         platform::CDbl(n.ValorIntroducido) != 0;
}

void ParadaPrecio(Programa& p, const std::function<void()>& antes_de_grabar, const char* modo) {
  FrmVentasTactilSuper& frm = Ventana(p);
  if (CondicionEntrada(p, [&] { return frm.txtPrecio.Text() == "0"; })) {
    PreguntaPrecio(p, true, kRegistroEntrada, modo);
    PasoEntrada(p, [&] { frm.txtPrecio.SetText(p.Nucleo().ValorIntroducido); });
    if (p.Nucleo().Cancelado) {
      borrarlinea(p);
      return;
    }
  }
  if (antes_de_grabar) PasoEntrada(p, antes_de_grabar);
  GrabaLineaMesa(p);
}

platform::Recordset BuscaComponente(Programa& p) {
  platform::Recordset articulo;
  PasoEntrada(p, [&] {
    DataEnvironment1& de = DE(p);
    platform::Recordset& rs = de.Rs(kComandoArticulo.Nombre);
    if (rs.State() == 1) rs.Close();
    de.Ejecuta(kComandoArticulo, {platform::Variant(Ventana(p).TxtCodigo.Text())});
    platform::Recordset& leido = de.Rs(kComandoArticulo.Nombre);
    articulo = std::move(leido);
    if (leido.State() == 1) leido.Close();
  });
  return articulo;
}
