#include "tables/carga_mesa.h"

#include <optional>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_lectura.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_mesas.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/claves_documento.h"
#include "tables/comandos_mesa.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Variant;

// How one row becomes a line.
struct ModoCarga {
  // Null or empty LugarPreparacion gives "0".
  bool lugar_cero = true;
  // The close order's quantity, in place of the stored one; the amount is
  // then the unit price times it.
  std::optional<double> cantidad;
};

// The stored date as the old runtime writes a date ("15/12/2026"), so that
// the "-" before the time is the text's only one.
std::string TextoFecha(const Variant& fecha) {
  if (fecha.type() == platform::VariantType::kText) {
    try {
      return platform::GeneralDate(fecha.AsDateTime());
    } catch (const platform::Error&) {
      return fecha.AsText();
    }
  }
  return platform::GeneralDate(fecha.AsDateTime());
}

// Fills one line from the current row, each field a statement of its own.
void LeeLinea(Programa& p, TrampaPasos& paso, const platform::Recordset& rs, LineaPedido& l,
              const ModoCarga& modo, bool& con_lineas_k) {
  paso([&] { l.Nlinea = TextoColumna(rs, "Nlinea"); });
  paso([&] { l.Cantidad = modo.cantidad ? *modo.cantidad : Columna(rs, "Cantidad").AsDouble(); });
  paso([&] { l.Codigo = TextoColumna(rs, "Codigo"); });
  paso([&] { l.Descripcion = TextoColumna(rs, "Descripcion"); });
  paso([&] {
    l.DescripcionTactil = p.Parte<AjustesImpresion>().ImprimeEntradas
                              ? DameDescripcionTactil(p, TextoColumna(rs, "Codigo"))
                              : TextoColumna(rs, "Descripcion");
  });
  paso([&] { l.Operador = TextoColumna(rs, "Operador"); });
  paso([&] { l.CodigoFamilia = TextoColumna(rs, "CodigoFamilia"); });
  paso([&] {
    const Variant& lugar = Columna(rs, "LugarPreparacion");
    if (modo.lugar_cero && (lugar.IsNull() || lugar.AsText().empty())) {
      l.LugarPreparacion = "0";
    } else {
      l.LugarPreparacion = lugar.AsText();
    }
  });
  paso([&] { l.Punitario = Columna(rs, "Punitario").AsDouble(); });
  paso([&] {
    l.Precio = modo.cantidad ? l.Punitario * l.Cantidad : Columna(rs, "Precio").AsDouble();
  });
  int16_t* calificadores[] = {&l.Calificador1, &l.Calificador2, &l.Calificador3, &l.Calificador4,
                              &l.Calificador5};
  for (int i = 0; i < 5; ++i) {
    paso([&] {
      // Another till may leave a modifier Null: that is none.
      const Variant& calificador = Columna(rs, "Calificador" + std::to_string(i + 1));
      *calificadores[i] = calificador.IsNull() ? 0 : platform::CInt(calificador.AsDouble());
    });
  }
  paso([&] { l.TipoArticulo = TextoColumna(rs, "TipoArticulo"); });
  paso([&] { l.Puntos = platform::CLng(Columna(rs, "Puntos").AsDouble()); });
  paso([&] { l.IvaArticulo = Columna(rs, "IvaArticulo").AsDouble(); });
  paso([&] {
    l.FechaHora =
        TextoFecha(Columna(rs, "Fecha")) + "-" + FormatoHoraSql(p, Columna(rs, "Hora"), "HH:MM");
  });
  paso([&] { l.Cocina = Columna(rs, "COCINA").AsBool(); });
  paso([&] {
    const Variant& grupo = Columna(rs, "Grupo");
    l.Grupo = grupo.IsNull() ? "0" : grupo.AsText();
  });
  paso([&] {
    if (TextoColumna(rs, "TipoArticulo") == "K") con_lineas_k = true;
  });
}

// The table's rows of the line store, after the Access code check.
platform::Recordset Filas(Programa& p, const std::string& mesa) {
  CompruebaMesaAccess(p, mesa);
  return LeerLineasMesa(p, mesa);
}

// The stored quantity of each of the table's rows, by line number.
std::map<std::string, double> Guardadas(platform::Recordset& rs) {
  std::map<std::string, double> guardadas;
  if (rs.RecordCount() == 0) return guardadas;
  for (; !rs.Eof(); rs.MoveNext()) {
    const Variant& cantidad = rs["Cantidad"];
    guardadas[rs["Nlinea"].AsText()] = cantidad.IsNull() ? 0 : cantidad.AsDouble();
  }
  rs.MoveFirst();
  return guardadas;
}

// A whole number of digits only.
bool EsNumeroLinea(const std::string& texto) {
  if (texto.empty() || texto.size() > 18) return false;
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string NumeroLineaOrdenCierre(const std::string& entrada) {
  const size_t almohadilla = entrada.find('#');
  if (almohadilla == std::string::npos) return "";
  std::string numero = platform::Trim(entrada.substr(almohadilla + 1));
  const size_t otra = numero.find('#');
  if (otra != std::string::npos) numero = platform::Trim(numero.substr(0, otra));
  // The table's own line numbers carry no leading zeros.
  while (numero.size() > 1 && numero[0] == '0') numero.erase(0, 1);
  return EsNumeroLinea(numero) ? numero : "";
}

std::map<std::string, double> LineasOrdenCierreAceptadas(
    Programa& p, const std::vector<std::string>& entradas,
    const std::map<std::string, double>& guardadas) {
  std::map<std::string, double> aceptadas;
  for (const std::string& entrada : entradas) {
    const size_t almohadilla = entrada.find('#');
    bool valida = false;
    const std::string numero = NumeroLineaOrdenCierre(entrada);
    if (!numero.empty()) {
      const std::string texto_cantidad = platform::Trim(entrada.substr(0, almohadilla));
      const auto guardada = guardadas.find(numero);
      if (guardada != guardadas.end() && !aceptadas.count(numero) &&
          platform::IsNumeric(texto_cantidad)) {
        const double cantidad = platform::CDbl(texto_cantidad);
        if (cantidad > 0 && cantidad <= guardada->second) {
          aceptadas[numero] = cantidad;
          valida = true;
        }
      }
    }
    if (!valida) EscribeLog(p, "CargarMesa linea rechazada: " + entrada);
  }
  return aceptadas;
}

void CargarMesa(Programa& p, const std::string& mesa,
                const std::vector<std::string>& lineas_orden) {
  SesionVenta& s = p.Parte<SesionVenta>();
  EstadoNucleo& n = p.Nucleo();
  TrampaPasos paso(
      [&p](const std::exception& e) {
        EscribeLog(p, DescripcionError(e) + " CargarMesa");
        RecuperaConexion(p);
      },
      [&p, &n](const std::exception& e) {
        EscribeLog(p, DescripcionError(e) + " CargarMesa");
        n.TipoMensaje = 1;
        n.TextoMensaje = DescripcionError(e);
        AgregaMensajeLista(p);
      });
  DataEnvironment1& de = DE(p);
  // The printed state and the document number.
  paso([&] { de.Ejecuta(kImpreso, {Variant(mesa)}); });
  const platform::Recordset& impreso = de.Rs(kImpreso.Nombre);
  if (paso.Si([&] { return Columna(impreso, "Impreso").AsBool(); })) {
    paso([&] { s.CargaMesaImpresa(true); });
    paso([&] {
      const std::string norden = TextoColumna(impreso, "Norden");
      s.QuitaNumeros();
      if (platform::Len(norden) <= 1) return;
      const PartesDocumento partes = PartesClaveDocumento(norden);
      s.CargaNumeros(partes.tipo, partes.numero);
    });
  } else {
    paso([&] {
      s.CargaMesaImpresa(false);
      s.QuitaNumeros();
    });
  }
  paso([&] {
    if (de.Rs(kImpreso.Nombre).State() == 1) de.Rs(kImpreso.Nombre).Close();
  });

  // The rows, and for a close order the quantity of each line it names.
  platform::Recordset rsLineasMesa;
  const bool orden_cierre = !lineas_orden.empty();
  std::map<std::string, double> aceptadas;
  paso([&] {
    rsLineasMesa = Filas(p, mesa);
    if (orden_cierre) {
      aceptadas = LineasOrdenCierreAceptadas(p, lineas_orden, Guardadas(rsLineasMesa));
    }
  });
  const int64_t filas = rsLineasMesa.State() == 1 ? rsLineasMesa.RecordCount() : 0;
  const int64_t cuantas = orden_cierre ? static_cast<int64_t>(aceptadas.size()) : filas;
  // The lines are read into an array of their own and loaded whole.
  std::vector<LineaPedido> leidas;
  bool con_k = s.MesaConLineasK();
  paso([&] {
    leidas.assign(static_cast<size_t>(cuantas) + 1, LineaPedido{});
    con_k = false;
  });
  size_t k = 0;
  for (int64_t fila = 0; fila < filas && k < static_cast<size_t>(cuantas); ++fila) {
    ModoCarga modo;
    bool cargar = true;
    paso([&] {
      if (!orden_cierre) return;
      const auto elegida = aceptadas.find(TextoColumna(rsLineasMesa, "Nlinea"));
      cargar = elegida != aceptadas.end();
      if (cargar) modo.cantidad = elegida->second;
    });
    if (cargar && ++k < leidas.size()) {
      LeeLinea(p, paso, rsLineasMesa, leidas[k], modo, con_k);
    }
    paso([&] { rsLineasMesa.MoveNext(); });
  }
  s.CargaLineasK(con_k);
  if (!leidas.empty()) s.LineasMesa.Carga(std::move(leidas));
  paso([&] {
    s.CargaSiguienteLinea(static_cast<int32_t>(cuantas + 1));
    if (rsLineasMesa.State() == 1) rsLineasMesa.Close();
  });
}

void cargarMesadespuesParking(Programa& p, const std::string& mesa) {
  SesionVenta& s = p.Parte<SesionVenta>();
  TrampaPasos paso(nullptr, [&p](const std::exception& e) {
    EscribeLog(p, "cargarMesadespuesParking " + DescripcionError(e));
  });
  platform::Recordset rsLineasMesa;
  paso([&] { rsLineasMesa = Filas(p, mesa); });
  const int64_t filas = rsLineasMesa.State() == 1 ? rsLineasMesa.RecordCount() : 0;
  std::vector<LineaPedido> leidas;
  bool con_k = s.MesaConLineasK();
  paso([&] {
    leidas.assign(static_cast<size_t>(filas) + 1, LineaPedido{});
    con_k = false;
  });
  ModoCarga modo;
  modo.lugar_cero = false;
  for (int64_t k = 1; k <= filas && static_cast<size_t>(k) < leidas.size(); ++k) {
    LeeLinea(p, paso, rsLineasMesa, leidas[static_cast<size_t>(k)], modo, con_k);
    paso([&] { rsLineasMesa.MoveNext(); });
  }
  s.CargaLineasK(con_k);
  if (!leidas.empty()) s.LineasMesa.Carga(std::move(leidas));
  paso([&] { s.CargaSiguienteLinea(static_cast<int32_t>(filas + 1)); });
  PuertoMesas& mesas = p.Parte<PuertoMesas>();
  paso([&] {
    if (filas == 0 && !p.Parte<AjustesVenta>().OperadorGrafico) mesas.CmdOperador();
  });
  paso([&] {
    if (rsLineasMesa.State() == 1) rsLineasMesa.Close();
  });
  paso([&] {
    // Without a window there is no total shown (making one would empty the
    // table just loaded).
    if (!p.Parte<VentanaPrincipal>().Existe()) return;
    FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
    const std::string total = frm.LblTotal.Caption();
    if (platform::IsNumeric(total) && platform::CDbl(total) > 0 && !frm.FpbTotal.Visible()) {
      mesas.ImprimeMensajeTotales("", total, "");
    }
  });
}
