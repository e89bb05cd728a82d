#include "tables/traspaso_mesa.h"

#include <optional>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "platform/screen.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/comandos_mesa.h"
#include "tables/contadores_apertura.h"
#include "tables/mesa_actual.h"
#include "tables/plano_mesas.h"
#include "tables/trampa_mesa.h"
#include "tables/traspaso_lineas.h"

namespace {

using platform::Variant;

constexpr char kNombreLogTraspaso[] = "Command2_click";

// The destination's header takes the printed document of the source.
const ComandoAlmacenado kTraspasoMesaImpresa{
    "TraspasoMesaImpresa",
    "UPDATE DefMesas SET Comensales = ?, Descuento = ?, Fecha = ?, Hora = ?, Impreso = ?, "
    "MesaAbierta = ?, Norden = ?, Operador = ?, Prepago = ?, Cliente = ? WHERE nMesa = ?",
    1};
// The source's header emptied.
const ComandoAlmacenado kCambioDatosMesa{
    "CambioDatosMesa",
    "UPDATE DefMesas SET Cliente = ?, Comensales = ?, Descuento = ?, Impreso = ?, MesaAbierta = ?, "
    "Norden = ?, Operador = ?, Prepago = ? WHERE nMesa = ?",
    1};

Variant BanderaTraspaso(Programa& p, const char* valor) {
  return ValorColumna(p, valor, TipoColumna::kBit);
}

// The Tarifa of the table's service place.
std::string TarifaDeMesa(Programa& p, const std::string& mesa) {
  platform::Connection& c = DE(p).Connection1();
  platform::Recordset mesas = c.Execute("SELECT Lugar FROM DefMesas WHERE nMesa = ?", {mesa});
  const std::string lugar = TextoColumna(mesas, "Lugar");
  platform::Recordset lugares =
      c.Execute("SELECT Tarifa FROM LugaresServicios WHERE Codigo = ?", {lugar});
  return TextoColumna(lugares, "Tarifa");
}

// The code as DefMesas stores it, or nothing when it has no such row.
std::optional<std::string> MesaGuardada(Programa& p, const std::string& mesa) {
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT nMesa FROM DefMesas WHERE nMesa = ?", {mesa});
  if (rs.State() != 1 || rs.Eof()) return std::nullopt;
  return rs["nMesa"].AsText();
}

bool Verdadero(const Variant& v) { return !v.IsNull() && v.AsBool(); }

}  // namespace

TraspasoMesa::TraspasoMesa(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.Command2.Click = [this] { Command2_click(); };
}

void TraspasoMesa::Command2_click() {
  if (GuardiaOperador(p_)) return;
  TrampaPasos paso(nullptr, [this](const std::exception& e) {
    EscribeLog(p_, kNombreLogTraspaso + DescripcionError(e));
  });
  // PonerBloqueo and QuitarBloqueo do nothing. The housekeeping timer must
  // not run while the modal windows wait.
  paso([&] { frm_.TmrTarifa.SetEnabled(false); });
  Traspaso(paso);
  paso([&] { frm_.TmrTarifa.SetEnabled(true); });
}

void TraspasoMesa::Traspaso(TrampaPasos& paso) {
  SesionVenta& s = p_.Parte<SesionVenta>();
  EstadoNucleo& n = p_.Nucleo();
  if (p_.Parte<AjustesVenta>().ClaveAbrirMesa) {
    bool aceptada = false;
    paso([&] {
      PideClave(p_, kPromptClaveTraspaso, ComprobacionUsuarioAvanzado(p_));
      const std::string codigo = n.ValorIntroducido;
      n.ValorIntroducido.clear();
      aceptada = !n.Cancelado && EsUsuarioAvanzado(p_, codigo);
    });
    if (!aceptada) return;
  }
  paso([&] {
    if (TeclasVentana* teclas = frm_.Handler<TeclasVentana>()) teclas->MuestraBotonTotal(false);
  });
  if (paso.Si([&] { return s.LineasMesa.size() <= 1; })) {
    paso([&] { Avisa(p_, kAvisoNadaQueTraspasar); });
    return;
  }
  DatosTraspasoLineas& formulario = p_.Parte<DatosTraspasoLineas>();
  paso([&] {
    formulario.Origen = s.MesaActual();
    formulario.CajaOrigen = p_.Parte<AjustesPedidos>().CajaDefecto;
  });

  // The destination. A plan that is absent, fails or is left answers
  // Cancelado on, so it moves nothing.
  paso([&] {
    n.ValorIntroducido.clear();
    n.Cancelado = true;
    p_.Pantalla().SetMousePointer(platform::kPointerHourglass);
  });
  paso([&] { p_.Parte<AnfitrionDialogos>().MuestraModal(PlanoMesasElegido(p_)); });
  paso([&] { p_.Pantalla().SetMousePointer(platform::kPointerDefault); });
  paso([&] { s.MesaElegida(n.ValorIntroducido); });
  if (n.Cancelado) return;
  std::optional<std::string> guardada;
  paso([&] { guardada = MesaGuardada(p_, s.MesaCambio()); });
  if (!guardada) {
    EscribeLog(p_,
               std::string(kNombreLogTraspaso) + " la mesa destino no existe: " + s.MesaCambio());
    paso([&] { Avisa(p_, kAvisoDestinoIlegible + s.MesaCambio()); });
    return;
  }
  // "05" names table 5 in DefMesas; the line store knows it as "5".
  s.MesaElegida(*guardada);
  if (s.MesaCambio() == s.MesaActual()) {
    paso([&] { Avisa(p_, kAvisoMismaMesa); });
    return;
  }

  EstadoTraspaso& estado = p_.Parte<EstadoTraspaso>();
  paso([&] { estado.CambiarPvpTraspaso = false; });
  if (platform::UCase(p_.Parte<AjustesGlobalesAnadidos>().TraspasoMesaPvp) == "S") {
    bool distintas = false;
    paso([&] { distintas = TarifaDeMesa(p_, s.MesaActual()) != TarifaDeMesa(p_, s.MesaCambio()); });
    if (distintas) {
      // Asked on the yes/no box as well as the list: on the list alone
      // nobody could say yes, and the lines would never take the
      // destination's prices.
      paso([&] { estado.CambiarPvpTraspaso = PreguntaSiNo(p_, kPreguntaCambioPvp); });
    }
  }

  // The source's header decides the road; nothing moves on one not read.
  DataEnvironment1& de = DE(p_);
  platform::Recordset cabecera;
  bool leida = false;
  paso([&] {
    de.Ejecuta(kImpreso, {Variant(s.MesaActual())});
    cabecera = TomaFilas(p_, kImpreso.Nombre);
    leida = cabecera.State() == 1 && !cabecera.Eof();
  });
  if (!leida) {
    EscribeLog(p_, std::string(kNombreLogTraspaso) + " sin cabecera de la mesa " + s.MesaActual());
    return;
  }
  bool impresa = false;
  paso([&] { impresa = Verdadero(Columna(cabecera, "Impreso")); });
  paso([&] { cabecera.Close(); });
  if (impresa) {
    TraspasoImpresa(paso);
  } else {
    TraspasoLineas(paso);
  }
}

void TraspasoMesa::TraspasoImpresa(TrampaPasos& paso) {
  SesionVenta& s = p_.Parte<SesionVenta>();
  DataEnvironment1& de = DE(p_);
  // Both headers are read inside the transaction that moves the lines:
  // another terminal that moved the source or printed the destination
  // after this screen chose it is seen here, never overwritten.
  enum class Rechazo { kNinguno, kOrigenCambiado, kDestinoImpreso };
  Rechazo rechazo = Rechazo::kNinguno;
  platform::Connection& c = de.Connection1();
  try {
    c.BeginTrans();
    de.Ejecuta(kImpreso, {Variant(s.MesaActual())});
    const platform::Recordset cabecera = TomaFilas(p_, kImpreso.Nombre);
    // A destination whose mark cannot be read is taken for printed.
    bool destino_impreso = true;
    try {
      de.Ejecuta(kImpreso, {Variant(s.MesaCambio())});
      destino_impreso = Verdadero(Columna(de.Rs(kImpreso.Nombre), "Impreso"));
    } catch (const std::exception& e) {
      EscribeLog(p_, kNombreLogTraspaso + DescripcionError(e));
    }
    IgnoraError([&] {
      if (de.Rs(kImpreso.Nombre).State() == 1) de.Rs(kImpreso.Nombre).Close();
    });
    if (cabecera.State() != 1 || cabecera.Eof() || !Verdadero(Columna(cabecera, "Impreso")) ||
        !LineasEnBase(p_, s.MesaActual())) {
      rechazo = Rechazo::kOrigenCambiado;
    } else if (destino_impreso) {
      rechazo = Rechazo::kDestinoImpreso;
    }
    if (rechazo != Rechazo::kNinguno) {
      c.RollbackTrans();
    } else {
      MueveMesaImpresa(cabecera);
      c.CommitTrans();
    }
  } catch (const std::exception& e) {
    IgnoraError([&] { c.RollbackTrans(); });
    EscribeLog(p_, kNombreLogTraspaso + DescripcionError(e));
    paso([&] { Avisa(p_, kAvisoTraspasoDeshecho + MotivoLlano(e)); });
    return;
  }
  if (rechazo == Rechazo::kDestinoImpreso) {
    paso([&] { Avisa(p_, kAvisoDestinoImpreso); });
    return;
  }
  if (rechazo == Rechazo::kOrigenCambiado) {
    // The screen shows the source as the database now holds it.
    paso([&] { AbrirMesa(p_, s.MesaActual()); });
    paso([&] { CargarMesa(p_, s.MesaActual()); });
    paso([&] { p_.Parte<PuertoTeclado>().Cargagrid(); });
    paso([&] { s.CursorTrasUltima(); });
    paso([&] { p_.Parte<PuertoTeclado>().Colocacursor(); });
    paso([&] { Avisa(p_, kAvisoOrigenCambiado); });
    return;
  }
  paso([&] { s.QuitaCliente(); });
  paso([&] { CierraMesa(p_, s.MesaActual()); });
  paso([&] { AbrirMesa(p_, s.MesaCambio()); });
  paso([&] { CargarMesa(p_, s.MesaCambio()); });
  // The table's label names the table now current.
  paso([&] { MuestraMesaActual(p_); });
  paso([&] { p_.Parte<PuertoTeclado>().Cargagrid(); });
  paso([&] { s.CursorTrasUltima(); });
  paso([&] { p_.Parte<PuertoTeclado>().Colocacursor(); });
}

void TraspasoMesa::MueveMesaImpresa(const platform::Recordset& cabecera) {
  SesionVenta& s = p_.Parte<SesionVenta>();
  DataEnvironment1& de = DE(p_);
  if (!TraspasoLineasMesaImpresa(p_, s.MesaCambio(), s.MesaActual())) {
    // Said to the waiter as it stands; the copy logged its own fault.
    throw ErrorLlano(platform::kApplicationDefined,
                     "No se han podido copiar las lineas de la mesa " + s.MesaActual());
  }
  const Variant& cliente = Columna(cabecera, "Cliente");
  const Variant& hora = Columna(cabecera, "Hora");
  // The destination gets a customer ("0" for none), and with it a
  // discount that its reading takes for a number: none is 0.
  const Variant& descuento = Columna(cabecera, "Descuento");
  de.Ejecuta(
      kTraspasoMesaImpresa,
      {Columna(cabecera, "Comensales"), descuento.IsNull() ? NumeroParametro(p_, "0") : descuento,
       Columna(cabecera, "Fecha"),
       hora.IsNull() ? hora
                     : ValorColumna(p_, FormatoHoraSql(p_, hora, "HH:MM"), TipoColumna::kFecha),
       BanderaTraspaso(p_, "1"), BanderaTraspaso(p_, "1"), Columna(cabecera, "Norden"),
       Columna(cabecera, "Operador"), Columna(cabecera, "Prepago"),
       cliente.IsNull() ? Variant("0") : cliente, Variant(s.MesaCambio())});
  CompruebaMesaAccess(p_, s.MesaActual());
  BorrarLineasMesa(p_, s.MesaActual());
  const Variant cero("0");
  de.Ejecuta(kCambioDatosMesa, {cero, cero, NumeroParametro(p_, "0"), BanderaTraspaso(p_, "0"),
                                BanderaTraspaso(p_, "0"), cero, cero, BanderaTraspaso(p_, "0"),
                                Variant(s.MesaActual())});
}

void TraspasoMesa::TraspasoLineas(TrampaPasos& paso) {
  SesionVenta& s = p_.Parte<SesionVenta>();
  EstadoNucleo& n = p_.Nucleo();
  // A read that fails is taken for "nothing left to send", so the question
  // is put.
  bool todo_enviado = true;
  paso([&] {
    CompruebaMesaAccess(p_, s.MesaActual());
    todo_enviado = LeerLineasCocinaImpreso(p_, s.MesaActual(), false, false).RecordCount() == 0;
  });
  if (todo_enviado) {
    bool igualmente = false;
    // Asked on the yes/no box: on the message list alone nobody could say
    // yes, and lines already sent could never be moved.
    paso([&] { igualmente = PreguntaSiNo(p_, kPreguntaTodoImpreso); });
    if (!igualmente) return;
  }

  const std::string origen = s.MesaActual();
  paso([&] { p_.Parte<DatosTraspasoLineas>().Destino = s.MesaCambio(); });
  paso([&] { AbrirMesa(p_, s.MesaCambio()); });
  paso([&] { CargarMesa(p_, s.MesaCambio()); });
  // A form that is absent, fails or is left moves nothing.
  paso([&] { n.Cancelado = true; });
  paso([&] { p_.Parte<AnfitrionDialogos>().MuestraModal(kTraspasoLineas); });
  auto vuelve_al_origen = [&] {
    paso([&] { s.HazMesaActual(origen); });
    paso([&] { AbrirMesa(p_, origen); });
    paso([&] { CargarMesa(p_, origen); });
  };
  if (n.Cancelado) {
    // The destination is freed only when empty as the database holds it:
    // another terminal may have put lines on it while the form was up.
    paso([&] { CierraMesa(p_, s.MesaCambio()); });
    vuelve_al_origen();
    return;
  }
  paso([&] { n.Cancelado = false; });
  vuelve_al_origen();
  paso([&] { p_.Parte<PuertoTeclado>().Cargagrid(); });
  paso([&] { s.CursorTrasUltima(); });
  paso([&] { p_.Parte<PuertoTeclado>().Colocacursor(); });
}
