#include "cobro/orden_cierre.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/formato.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "masterdata/formas_pago.h"
#include "platform/regional.h"

namespace {

inline const ComandoAlmacenado kModificadorImpresion{
    "ModificadorImpresion", "SELECT Descripcion FROM modificadoresImpresion WHERE codigo = ?", 1};

std::vector<std::string> Parte(const std::string& texto, char separador) {
  std::vector<std::string> piezas;
  size_t desde = 0;
  for (;;) {
    const size_t hasta = texto.find(separador, desde);
    piezas.push_back(texto.substr(desde, hasta == std::string::npos ? hasta : hasta - desde));
    if (hasta == std::string::npos) return piezas;
    desde = hasta + 1;
  }
}

bool SoloCifras(const std::string& t) {
  if (t.empty()) return false;
  for (char ch : t) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

// Digits with at most one point and digits after it.
bool EsImporte(const std::string& t) {
  const size_t punto = t.find('.');
  if (punto == std::string::npos) return SoloCifras(t);
  return SoloCifras(t.substr(0, punto)) && SoloCifras(t.substr(punto + 1));
}

double ValorImporte(const std::string& t) {
  std::string coma = t;
  for (char& ch : coma) {
    if (ch == '.') ch = ',';
  }
  return platform::CDbl(coma);
}

// The program's own cash, card and on-account codes, or a row of FormasPago.
bool FormaConocida(Programa& p, const std::string& forma) {
  if (forma == "CON" || forma == "TAR" || forma == "CRE") return true;
  for (const RegistroFormaPago& f : p.Parte<FormasPagoMemoria>().TablaFormasPago) {
    if (!f.Codigo.empty() && f.Codigo == forma) return true;
  }
  return false;
}

// The description of modifier `codigo`, or false when no row has it.
bool DescripcionModificador(Programa& p, const std::string& codigo, std::string& descripcion) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kModificadorImpresion, {NumeroParametro(p, codigo)});
  platform::Recordset& rs = de.Rs(kModificadorImpresion.Nombre);
  const bool hay = !rs.Eof();
  if (hay) descripcion = rs.Field("Descripcion").IsNull() ? "" : rs.Field("Descripcion").AsText();
  rs.Close();
  return hay;
}

std::string Entrada(size_t i) { return "entrada " + std::to_string(i + 1) + ": "; }

}  // namespace

bool TipoDocumentoOrdenCierre(const std::string& tipo) {
  return tipo == "T" || tipo == "F" || tipo == "A";
}

std::string LeeOrdenCierre(Programa& p, const std::string& clientes, double total,
                           const std::string& forma, std::vector<EntradaOrdenCierre>& entradas) {
  entradas.clear();
  if (clientes.find('#') == std::string::npos) {
    if (!SoloCifras(clientes)) return "cliente \"" + clientes + "\" no es un codigo";
    if (!FormaConocida(p, forma)) return "forma de pago \"" + forma + "\" desconocida";
    EntradaOrdenCierre e;
    e.Importe = RedondeaImporte(total);
    e.Cliente = clientes;
    e.FormaPago = forma;
    entradas.push_back(e);
    return "";
  }
  std::vector<EntradaOrdenCierre> leidas;
  double suma = 0;
  const std::vector<std::string> lista = Parte(clientes, ',');
  for (size_t i = 0; i < lista.size(); ++i) {
    const std::vector<std::string> campos = Parte(lista[i], '#');
    if (campos.size() != 5) {
      return Entrada(i) + std::to_string(campos.size()) + " campos en \"" + lista[i] + "\"";
    }
    if (!EsImporte(campos[0])) return Entrada(i) + "importe \"" + campos[0] + "\" no es un numero";
    if (!SoloCifras(campos[1])) return Entrada(i) + "cliente \"" + campos[1] + "\" no es un codigo";
    if (!EsImporte(campos[2])) {
      return Entrada(i) + "cantidad \"" + campos[2] + "\" no es un numero";
    }
    if (!SoloCifras(campos[3])) {
      return Entrada(i) + "modificador \"" + campos[3] + "\" no es un codigo";
    }
    if (!FormaConocida(p, campos[4])) {
      return Entrada(i) + "forma de pago \"" + campos[4] + "\" desconocida";
    }
    EntradaOrdenCierre e;
    e.Importe = RedondeaImporte(ValorImporte(campos[0]));
    e.Cliente = campos[1];
    e.FormaPago = campos[4];
    if (platform::Val(campos[3]) != 0) {
      e.CodigoModificador = campos[3];
      e.CantidadModificador = campos[2];
      if (!DescripcionModificador(p, campos[3], e.DescripcionModificador)) {
        return Entrada(i) + "modificador " + campos[3] + " desconocido";
      }
    }
    suma += e.Importe;
    leidas.push_back(e);
  }
  const double tolerancia = 0.01 * static_cast<double>(leidas.size()) + 1e-9;
  if (std::fabs(RedondeaImporte(suma) - RedondeaImporte(total)) > tolerancia) {
    return "los importes suman " + FormatoImporte(suma) + " y la mesa " + FormatoImporte(total);
  }
  entradas = leidas;
  return "";
}
