#include "tables/carga_mesa.h"

#include <array>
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
#include "platform/database.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/claves_documento.h"
#include "tables/comandos_mesa.h"
#include "tables/operador.h"
#include "tables/total_mesa.h"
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

// The columns a line is read from.
enum CampoLinea {
  kNlinea,
  kCantidad,
  kCodigo,
  kDescripcion,
  kOperador,
  kCodigoFamilia,
  kLugarPreparacion,
  kPunitario,
  kPrecio,
  kCalificador1,
  kTipoArticulo = kCalificador1 + 5,
  kPuntos,
  kIvaArticulo,
  kFecha,
  kHora,
  kCocina,
  kGrupo,
  kCamposLinea
};

// The line store's rows, each column looked up by name once for all of
// them rather than at every row; a column read as Columna reads it.
class FilasLineas {
 public:
  explicit FilasLineas(const platform::Recordset& rs) : rs_(rs) { indices_.fill(kSinBuscar); }

  const Variant& operator[](int campo) {
    static constexpr const char* kNombres[kCamposLinea] = {
        "Nlinea",        "Cantidad",         "Codigo",       "Descripcion",  "Operador",
        "CodigoFamilia", "LugarPreparacion", "Punitario",    "Precio",       "Calificador1",
        "Calificador2",  "Calificador3",     "Calificador4", "Calificador5", "TipoArticulo",
        "Puntos",        "IvaArticulo",      "Fecha",        "Hora",         "COCINA",
        "Grupo"};
    if (rs_.State() != 1) platform::Raise(platform::kNoCurrentRecord);
    int& indice = indices_[static_cast<size_t>(campo)];
    if (indice == kSinBuscar) indice = rs_.FieldIndex(kNombres[campo]);
    // A column the set lacks raises as a lookup by name does.
    if (indice < 0) return rs_[kNombres[campo]];
    return rs_.Field(indice);
  }

 private:
  static constexpr int kSinBuscar = -2;
  const platform::Recordset& rs_;
  std::array<int, kCamposLinea> indices_{};
};

// Fills one line from the current row, each field a statement of its own.
void LeeLinea(Programa& p, TrampaPasos& paso, FilasLineas& rs, LineaPedido& l,
              const ModoCarga& modo, bool& con_lineas_k) {
  paso([&] { l.Nlinea = rs[kNlinea].AsText(); });
  paso([&] { l.Cantidad = modo.cantidad ? *modo.cantidad : rs[kCantidad].AsDouble(); });
  paso([&] { l.Codigo = rs[kCodigo].AsText(); });
  paso([&] { l.Descripcion = rs[kDescripcion].AsText(); });
  paso([&] {
    l.DescripcionTactil = p.Parte<AjustesImpresion>().ImprimeEntradas
                              ? DameDescripcionTactil(p, rs[kCodigo].AsText())
                              : rs[kDescripcion].AsText();
  });
  paso([&] { l.Operador = rs[kOperador].AsText(); });
  paso([&] { l.CodigoFamilia = rs[kCodigoFamilia].AsText(); });
  paso([&] {
    const Variant& lugar = rs[kLugarPreparacion];
    if (modo.lugar_cero && (lugar.IsNull() || lugar.AsText().empty())) {
      l.LugarPreparacion = "0";
    } else {
      l.LugarPreparacion = lugar.AsText();
    }
  });
  paso([&] { l.Punitario = rs[kPunitario].AsDouble(); });
  paso([&] { l.Precio = modo.cantidad ? l.Punitario * l.Cantidad : rs[kPrecio].AsDouble(); });
  int16_t* calificadores[] = {&l.Calificador1, &l.Calificador2, &l.Calificador3, &l.Calificador4,
                              &l.Calificador5};
  for (int i = 0; i < 5; ++i) {
    paso([&] {
      // Another till may leave a modifier Null: that is none.
      const Variant& calificador = rs[kCalificador1 + i];
      *calificadores[i] = calificador.IsNull() ? 0 : platform::CInt(calificador.AsDouble());
    });
  }
  paso([&] { l.TipoArticulo = rs[kTipoArticulo].AsText(); });
  paso([&] { l.Puntos = platform::CLng(rs[kPuntos].AsDouble()); });
  paso([&] { l.IvaArticulo = rs[kIvaArticulo].AsDouble(); });
  paso([&] { l.FechaHora = TextoFecha(rs[kFecha]) + "-" + FormatoHoraSql(p, rs[kHora], "HH:MM"); });
  paso([&] { l.Cocina = rs[kCocina].AsBool(); });
  paso([&] {
    const Variant& grupo = rs[kGrupo];
    l.Grupo = grupo.IsNull() ? "0" : grupo.AsText();
  });
  paso([&] {
    if (rs[kTipoArticulo].AsText() == "K") con_lineas_k = true;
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
  const platform::Recordset cerrada;
  CargarMesa(p, mesa, lineas_orden, cerrada);
}

void CargarMesa(Programa& p, const std::string& mesa, const std::vector<std::string>& lineas_orden,
                const platform::Recordset& cabecera) {
  CargarMesa(p, p.Parte<SesionVenta>(), mesa, lineas_orden, cabecera);
}

void CargarMesa(Programa& p, MesaEnCurso& s, const std::string& mesa,
                const std::vector<std::string>& lineas_orden, const platform::Recordset& cabecera) {
  EstadoNucleo& n = p.Nucleo();
  TrampaPasos paso(
      [&p](const std::exception& e) {
        EscribeLog(p, DescripcionError(e) + " CargarMesa");
        RecuperaConexion(p);
      },
      [&p, &n, &mesa](const std::exception& e) {
        EscribeLog(p, DescripcionError(e) + " CargarMesa");
        n.TipoMensaje = 1;
        n.TextoMensaje = "No se pudo cargar la mesa " + mesa + ": " + MotivoLlano(e);
        AgregaMensajeLista(p);
      });
  DataEnvironment1& de = DE(p);
  // The printed state and the document number.
  const bool leida = cabecera.State() == 1;
  if (!leida) paso([&] { de.Ejecuta(kImpreso, {Variant(mesa)}); });
  const platform::Recordset& impreso = leida ? cabecera : de.Rs(kImpreso.Nombre);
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
    if (!leida && de.Rs(kImpreso.Nombre).State() == 1) de.Rs(kImpreso.Nombre).Close();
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
  FilasLineas lineas(rsLineasMesa);
  size_t k = 0;
  for (int64_t fila = 0; fila < filas && k < static_cast<size_t>(cuantas); ++fila) {
    ModoCarga modo;
    bool cargar = true;
    paso([&] {
      if (!orden_cierre) return;
      const auto elegida = aceptadas.find(lineas[kNlinea].AsText());
      cargar = elegida != aceptadas.end();
      if (cargar) modo.cantidad = elegida->second;
    });
    if (cargar && ++k < leidas.size()) {
      // A line no till could have written is named; the roads that take
      // the table's amounts refuse it.
      paso([&] {
        const std::string motivo = ImportesLineaNoAdmitidos(rsLineasMesa);
        if (!motivo.empty()) EscribeLog(p, "CargarMesa mesa " + mesa + " " + motivo);
      });
      LeeLinea(p, paso, lineas, leidas[k], modo, con_k);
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
  FilasLineas lineas(rsLineasMesa);
  for (int64_t k = 1; k <= filas && static_cast<size_t>(k) < leidas.size(); ++k) {
    LeeLinea(p, paso, lineas, leidas[static_cast<size_t>(k)], modo, con_k);
    paso([&] { rsLineasMesa.MoveNext(); });
  }
  s.CargaLineasK(con_k);
  if (!leidas.empty()) s.LineasMesa.Carga(std::move(leidas));
  paso([&] { s.CargaSiguienteLinea(static_cast<int32_t>(filas + 1)); });
  paso([&] {
    if (filas == 0 && !p.Parte<AjustesVenta>().OperadorGrafico) CmdOperador_click(p);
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
      ImprimeMensajeTotales(p, "", total, "");
    }
  });
}
