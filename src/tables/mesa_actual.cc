#include "tables/mesa_actual.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/database.h"
#include "platform/regional.h"
#include "platform/regional_numbers.h"
#include "salesrules/mesas_camareros.h"
#include "startup/servicios_apagado.h"
#include "tables/carga_mesa.h"
#include "tables/comandos_mesa.h"
#include "tables/contador_ticket.h"
#include "tables/tiempo_mesa.h"
#include "tables/total_mesa.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Variant;

// The document kind of an F1, F8 or F12 letter: "F" invoice 0, "A" delivery
// note 2, anything else (Null too) a ticket, 1.
int32_t TipoDocumento(const Variant& letra) {
  if (letra.IsNull()) return 1;
  const std::string l = letra.AsText();
  if (l == "F") return 0;
  if (l == "A") return 2;
  return 1;
}

// A time "hh:mm" as a time of day.
platform::DateTime Hora(const std::string& hhmm) { return Variant(hhmm).AsDateTime(); }

// The waiter a row's Operador names: "" for none (Null, blank, "0" or no
// number: waiters' codes are whole numbers).
std::string CamareroDeFila(const platform::Recordset& rs) {
  const Variant& operador = Columna(rs, "Operador");
  const std::string codigo = operador.IsNull() ? "" : platform::Trim(operador.AsText());
  return platform::Val(codigo) == 0 ? "" : codigo;
}

// The waiter of an open table whose header names none (a hand-held may
// open a table by its lines alone): the first of its lines, as the store
// holds them, that names a waiter; "" when none does.
std::string CamareroDeLineas(Programa& p, const std::string& mesa) {
  CompruebaMesaAccess(p, mesa);
  platform::Recordset rs = LeerLineasMesa(p, mesa);
  for (; rs.State() == 1 && !rs.Eof(); rs.MoveNext()) {
    const std::string codigo = CamareroDeFila(rs);
    if (!codigo.empty()) return codigo;
  }
  return "";
}

// The waiter the table is made current with serves the table just read:
// the lines entered from now on are that waiter's, and a table that is
// free or open under nobody is that waiter's too (its documents name
// them). A table another waiter opened keeps that waiter for its
// documents. On the screen's own roads (`de_pantalla`) that waiter is the
// one chosen there; a screen with none chosen (after a restart) serves an
// open table under the table's own waiter, its header's or else its
// lines', and a free one under none, so no table's lines go under the
// waiter who last closed it. A road of no waiter ("" handed) keeps the
// header's.
void TomaCamarero(Programa& p, MesaEnCurso& s, const platform::Recordset& rs,
                  const std::string& camarero, bool de_pantalla) {
  if (camarero.empty() && !de_pantalla) return;
  const bool abierta = Columna(rs, "MesaAbierta").AsBool();
  const std::string del_encabezado = CamareroDeFila(rs);
  std::string sirve = camarero;
  if (sirve.empty() && abierta) {
    sirve = del_encabezado.empty() ? CamareroDeLineas(p, s.MesaActual()) : del_encabezado;
  }
  s.MesaDelCamarero(sirve);
  if (!abierta || del_encabezado.empty()) s.ActuaElCamarero(sirve);
}

// The screen's waiter label names the waiter new lines are recorded
// under; blank for none.
void MuestraCamarero(Programa& p) {
  VentanaPrincipal& ventana = p.Parte<VentanaPrincipal>();
  if (!ventana.Existe()) return;
  const std::string& codigo = p.Parte<SesionVenta>().OperadorMesa();
  const bool hay = platform::Val(codigo) != 0;
  ventana.Frm().Label2.SetCaption(hay ? DameNombreFotoCamarero(p, codigo).Nombre : "");
}

// AbrirMesa on the table at work `s`; `pantalla` the screen's session when
// `s` is its table: only then are its group entry, its labels and the
// place's series setting touched.
void AbreCabecera(Programa& p, MesaEnCurso& s, SesionVenta* pantalla, const std::string& mesa,
                  const std::optional<std::string>& camarero, platform::Recordset* cabecera);

}  // namespace

void cambiomesa(Programa& p, const std::string& mesa, const std::vector<std::string>& lineas_orden,
                const std::optional<std::string>& camarero) {
  SesionVenta& s = p.Parte<SesionVenta>();
  TrampaPasos paso(
      [&p](const std::exception&) {
        DetieneTemporizadorVentana(p);
        EscribeLog(p, "No hay conexion con base de datos Carga mesa");
        AvisaYRecupera(p, "");
      },
      [&p](const std::exception& e) {
        DetieneTemporizadorVentana(p);
        EscribeLog(p, DescripcionError(e) + "-cambiomesa");
      });
  // ActivaModificacion does nothing.
  s.RetiraBorrado();  // a drawer code's deletions end with its table
  paso([&] { s.AbreMesaActual(mesa); });
  // The header read to open the table gives its printed state to the load.
  platform::Recordset cabecera;
  paso([&] { AbrirMesa(p, s.MesaActual(), camarero, &cabecera); });
  paso([&] { CargarMesa(p, s.MesaActual(), lineas_orden, cabecera); });
  paso([&] {
    BorrarOrdenesCocina(p, s.MesaActual());
    // The kitchen-information lines may have left LineasMesa: the next line
    // goes right after the last one left.
    s.CargaSiguienteLinea(static_cast<int32_t>(s.LineasMesa.empty() ? 1 : s.LineasMesa.size()));
  });
  paso([&] { MuestraMesaActual(p); });
  paso([&] { p.Parte<PuertoTeclado>().Cargagrid(); });
  paso([&] { s.CursorTrasUltima(); });
  paso([&] { p.Parte<PuertoTeclado>().Colocacursor(); });
}

void RecargaMesaEnPantalla(Programa& p) { cambiomesa(p, p.Parte<SesionVenta>().MesaActual()); }

void MuestraMesaActual(Programa& p) {
  if (!p.Parte<VentanaPrincipal>().Existe()) return;
  const SesionVenta& s = p.Parte<SesionVenta>();
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  frm.lblMesaActual.SetCaption("MESA " + s.MesaActual());
  frm.LblZona.SetCaption("de " + s.LugarServicio());
}

void AbrirMesa(Programa& p, const std::string& mesa, const std::optional<std::string>& camarero,
               platform::Recordset* cabecera) {
  SesionVenta& s = p.Parte<SesionVenta>();
  AbreCabecera(p, s, &s, mesa, camarero, cabecera);
}

void CargaMesaEnCurso(Programa& p, MesaEnCurso& m, const std::string& mesa,
                      const std::vector<std::string>& lineas_orden) {
  TrampaPasos paso(
      [&p](const std::exception&) {
        EscribeLog(p, "No hay conexion con base de datos Carga mesa");
        AvisaYRecupera(p, "");
      },
      [&p](const std::exception& e) { EscribeLog(p, DescripcionError(e) + "-cambiomesa"); });
  paso([&] { m.AbreMesaActual(mesa); });
  platform::Recordset cabecera;
  paso([&] { AbreCabecera(p, m, nullptr, mesa, std::string(), &cabecera); });
  paso([&] { CargarMesa(p, m, mesa, lineas_orden, cabecera); });
  paso([&] {
    BorrarOrdenesCocina(p, m, mesa);
    m.CargaSiguienteLinea(static_cast<int32_t>(m.LineasMesa.empty() ? 1 : m.LineasMesa.size()));
  });
  // The prices brought to cents, and the timed lines re-priced, as the
  // screen's grid does when it shows a table. No total is shown, so the
  // header just read is not read again for its VAT mode.
  paso([&] { RedondeaPreciosMesa(m); });
  if (p.Parte<InterruptoresServicios>().ControlTiempoMesas) paso([&] { RecalculaMesa(p, m); });
  paso([&] { m.CursorTrasUltima(); });
}

namespace {

void AbreCabecera(Programa& p, MesaEnCurso& s, SesionVenta* pantalla, const std::string& mesa,
                  const std::optional<std::string>& camarero, platform::Recordset* cabecera) {
  EstadoNucleo& n = p.Nucleo();
  TrampaPasos paso(
      [&p](const std::exception& e) { AvisaYRecupera(p, "AbrirMesa" + DescripcionError(e)); },
      [&p, &n](const std::exception& e) {
        EscribeLog(p, "AbrirMesa " + DescripcionError(e));
        n.TipoMensaje = 1;
        n.TextoMensaje = "Error al abrir mesas \r" + MotivoLlano(e);
        AgregaMensajeLista(p);
      });
  // NoHaceNada, twice, does nothing.
  paso([&] {
    s.SinHoraPreparacion();
    s.CargaComensales("0");
  });
  platform::Recordset rs;
  paso([&] {
    DE(p).Ejecuta(kMesas, {Variant(mesa)});
    rs = TomaFilas(p, kMesas.Nombre);
  });
  // A header of no waiter may hold Null (a hand-held or another till
  // writes one): it names none, and TomaCamarero gives the table its
  // lines' waiter.
  paso([&] {
    const Variant& operador = Columna(rs, "Operador");
    s.CargaOperadorMesa(operador.IsNull() ? std::string() : operador.AsText());
  });
  paso([&] { s.AbreMesaActual(mesa); });
  const bool mesa_abierta = paso.Si([&] { return Columna(rs, "MesaAbierta").AsBool(); });
  if (mesa_abierta) {
    paso([&] {
      const Variant& operador = Columna(rs, "Operador");
      s.CargaOperadorActual(operador.IsNull() ? "1" : operador.AsText());
    });
    paso([&] {
      const Variant& comensales = Columna(rs, "Comensales");
      s.CargaComensales(comensales.IsNull() ? "0" : comensales.AsText());
    });
    paso([&] {
      const AjustesVenta& venta = p.Parte<AjustesVenta>();
      if (s.MesaActual() == venta.MesaDefecto && venta.MesaDefectoBarra &&
          s.ComensalesMesa() == "1") {
        s.CargaComensales("0");
      }
    });
    // Each is its own step: one the row cannot give keeps the one before.
    platform::DateTime hora_apertura = s.HoraAperturaMesa();
    platform::DateTime fecha_apertura = s.FechaAperturaMesa();
    paso([&] {
      const Variant& hora = Columna(rs, "Hora");
      const Variant valor =
          hora.IsNull() ? Variant(platform::FormatDate(p.Reloj().Now(), "HH:MM")) : hora;
      hora_apertura = Hora(FormatoHoraSql(p, valor, "HH:MM"));
    });
    paso([&] {
      const Variant& fecha = Columna(rs, "Fecha");
      fecha_apertura =
          fecha.IsNull() ? Variant(platform::FormatDate(p.Reloj().Now(), "DD/MM/YYYY")).AsDateTime()
                         : fecha.AsDateTime();
    });
    s.CargaApertura(hora_apertura, fecha_apertura);
  }
  // The customer and its discount are the table's own, open or not: a free
  // table keeping the one shown before would record that customer's sale
  // at a table they never sat at. A free table's row names none, unless a
  // road gave it one before its first line.
  std::string cliente = "0";
  paso([&] { s.CargaDescuento(0); });
  if (paso.Si([&] { return !Columna(rs, "Cliente").IsNull(); })) {
    paso([&] { cliente = TextoColumna(rs, "Cliente"); });
    paso([&] {
      // A free table's row may hold a customer without a discount.
      const Variant& descuento = Columna(rs, "Descuento");
      s.CargaDescuento(!mesa_abierta && descuento.IsNull() ? 0 : descuento.AsDouble());
    });
  }
  paso([&] { s.CargaCliente(cliente); });
  if (pantalla) paso([&] { pantalla->ActivaGrupoPlatos(false); });
  paso([&] {
    // The time the table has been open: the present time less the opening
    // time, as a time of day. Only a window already there shows it: making
    // it here would run its load, which empties the current table.
    const double abierta = p.Reloj().Now().ToOleDate() - s.HoraAperturaMesa().ToOleDate();
    VentanaPrincipal& ventana = p.Parte<VentanaPrincipal>();
    if (pantalla && ventana.Existe()) {
      ventana.Frm().LblTiempoMesa.SetCaption(
          platform::FormatDate(platform::DateTime::FromOleDate(abierta), "HH:MM"));
    }
  });
  // Each value is its own step: one the row cannot give keeps the one
  // shown before.
  LugarMesa lugar = s.Lugar();
  paso([&] { lugar.LugarServicio = TextoColumna(rs, "LugarServicios"); });
  paso([&] { lugar.LugarServicioMesa = TextoColumna(rs, "Lugar"); });
  paso([&] { s.AbreMesaActual(mesa); });
  paso([&] { lugar.DefinicionMesaActual = TextoColumna(rs, "Descripcion"); });
  paso([&] { lugar.TarifaMesa = TextoColumna(rs, "Tarifa"); });
  paso([&] { lugar.TarifaNocturnaMesa = TextoColumna(rs, "TarifaNocturna"); });
  paso([&] { lugar.TarifaFinsemanaMesa = TextoColumna(rs, "TarifaFinSemana"); });
  paso([&] { lugar.TarifaFestivoMesa = TextoColumna(rs, "TarifaFestivo"); });
  paso([&] { lugar.TipoDocumentoF1 = TipoDocumento(Columna(rs, "F1")); });
  paso([&] { lugar.TipoDocumentoF8 = TipoDocumento(Columna(rs, "F8")); });
  paso([&] { lugar.TipoDocumentoF12 = TipoDocumento(Columna(rs, "F12")); });
  paso([&] {
    const Variant& columna = Columna(rs, "Serie");
    lugar.SerieLugar = !columna.IsNull() && p.Parte<AjustesDocumentos>().SeriePorLugares
                           ? columna.AsText()
                           : std::string();
  });
  s.CargaLugar(std::move(lugar));
  if (paso.Si([&] { return Columna(rs, "Impreso").AsBool(); })) {
    const bool modificado = paso.Si([&] { return Columna(rs, "Modificado").AsBool(); });
    paso([&] { s.MarcasDeCuenta(true, modificado); });
  } else {
    paso([&] { s.MarcasDeCuenta(false, false); });
  }
  // The screen's documents take the series of its table's place; a table
  // of no screen carries its own (SerieLugar) and sets no setting.
  std::string& serie = p.Parte<AjustesVenta>().Serie;
  if (pantalla && !s.Lugar().SerieLugar.empty()) serie = s.Lugar().SerieLugar;
  paso([&] {
    inicializacontadorticket(p, s.Lugar().SerieLugar.empty() ? serie : s.Lugar().SerieLugar);
  });
  paso([&] {
    TomaCamarero(p, s, rs, camarero.value_or(s.OperadorElegido()), !camarero.has_value());
  });
  if (pantalla && !camarero.has_value()) paso([&] { MuestraCamarero(p); });
  paso([&] { s.NombreDelOperador(DameNombreFotoCamarero(p, s.OperadorActual()).Nombre); });
  if (cabecera != nullptr) {
    *cabecera = std::move(rs);
    return;
  }
  paso([&] {
    if (rs.State() == 1) rs.Close();
  });
}

}  // namespace

std::string DameOperadorApertura(Programa& p, const std::string& operador_mesa,
                                 const std::string& operador_nuevo) {
  if (p.Parte<AjustesModosTrabajo>().CambiaOperAbre && operador_nuevo != "0") {
    return operador_nuevo;
  }
  return operador_mesa;
}
