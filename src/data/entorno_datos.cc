/*
 * Owns the program's six database connections and runs stored commands on them by name.
 * EntornoDatos builds the environment on the first call of DE, and the environment builds one
 * driver that its connections share. A command and its record set sit in two maps under the same
 * capitalised name, so running it again replaces its earlier rows. Each connection is also
 * registered with ConexionesPrograma through callbacks, which hold only while this object lives.
 */
#include "data/entorno_datos.h"

#include "core/ajustes_instalacion.h"
#include "core/conexiones_programa.h"
#include "core/programa.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

std::string Clave(const std::string& nombre) { return platform::UCase(nombre); }

// The data sources the installation maps to real SQL Servers: section
// "ServidoresSql" of the settings, whose "Servidores" lists the names
// (separated by commas) and each name gives its ODBC connection text.
std::map<std::string, std::string> ServidoresOdbc(Programa& p) {
  std::map<std::string, std::string> mapa;
  std::string lista = p.Ajustes().GetSetting(kAplicacionAjustes, "ServidoresSql", "Servidores", "");
  size_t inicio = 0;
  // The test is <= so that the text after the last comma gets its own pass. "A,B" has size 3: the
  // passes start at 0 and 2, and the next start, 4, ends the loop. An empty list or a trailing
  // comma gives an empty name, which is skipped.
  while (inicio <= lista.size()) {
    size_t fin = lista.find(',', inicio);
    if (fin == std::string::npos) fin = lista.size();
    std::string nombre = platform::Trim(lista.substr(inicio, fin - inicio));
    if (!nombre.empty()) {
      auto texto = p.Ajustes().Get(kAplicacionAjustes, "ServidoresSql", nombre);
      if (texto && !texto->empty()) mapa[nombre] = *texto;
    }
    inicio = fin + 1;
  }
  return mapa;
}

}  // namespace

DataEnvironment1::DataEnvironment1(Programa& p)
    : p_(p),
      entorno_{p.Rutas(), p.Reloj(), p.CarpetaPrograma() + "/servidor", ServidoresOdbc(p), 5000} {
  entorno_.file_group = GrupoFicheros(p);
  driver_ = p.FabricaBasesDatos()(entorno_);
  auto& registro = p.Parte<ConexionesPrograma>().Conexion;
  for (int i = 1; i <= 6; ++i) {
    conexiones_[i] = std::make_unique<platform::Connection>(*driver_);
    platform::Connection* c = conexiones_[i].get();
    // The callbacks hold a raw pointer to the connection, so the destructor has to replace them
    // before the connection is destroyed.
    registro[i] =
        ConexionRegistrada{[c] { return static_cast<int32_t>(c->State()); }, [c] { c->Close(); }};
  }
}

DataEnvironment1::~DataEnvironment1() {
  auto& registro = p_.Parte<ConexionesPrograma>().Conexion;
  for (int i = 1; i <= 6; ++i) registro[i] = ConexionRegistrada{};
  // Record sets go before their connections are closed, so none outlives the connection it came
  // from.
  recordsets_.clear();
  for (auto& c : conexiones_) {
    if (!c) continue;
    try {
      // A Close refused inside a transaction leads to a rollback and another turn of the loop. If
      // the rollback raises too, the outer handler ends the loop and the next connection is still
      // attended to.
      while (c->State() == 1) {
        try {
          c->Close();
        } catch (const platform::Error&) {
          // Still in a transaction: undo it, then close.
          c->RollbackTrans();
        }
      }
    } catch (const std::exception&) {
      // Whatever is left goes with the connection object.
    }
  }
}

platform::Connection& DataEnvironment1::Conexion(int numero) {
  if (numero < 1 || numero > 6) platform::Raise(platform::kSubscriptOutOfRange);
  return *conexiones_[numero];
}

ComandoAlmacenado& DataEnvironment1::Comando(const ComandoAlmacenado& definicion) {
  // try_emplace leaves an existing entry untouched, so a text changed in the collection wins over
  // the definition passed later.
  auto [it, nuevo] = comandos_.try_emplace(Clave(definicion.Nombre), definicion);
  return it->second;
}

ComandoAlmacenado& DataEnvironment1::Comando(const std::string& nombre) {
  auto it = comandos_.find(Clave(nombre));
  if (it == comandos_.end()) {
    throw platform::Error(platform::kItemNotFound,
                          "Item cannot be found in the collection corresponding to the requested "
                          "name or ordinal.");
  }
  return it->second;
}

void DataEnvironment1::Ejecuta(const ComandoAlmacenado& definicion,
                               const std::vector<platform::Variant>& valores) {
  const ComandoAlmacenado& comando = Comando(definicion);
  platform::Recordset& rs = Rs(comando.Nombre);
  if (rs.State() == 1) rs.Close();
  rs = Conexion(comando.Conexion).Execute(comando.CommandText, valores);
}

// A name not seen before gets a new, closed record set, so a misspelt name raises no error here.
platform::Recordset& DataEnvironment1::Rs(const std::string& nombre_comando) {
  return recordsets_[Clave(nombre_comando)];
}

DataEnvironment1& EntornoDatos::DE() {
  if (!de_) de_ = std::make_unique<DataEnvironment1>(p_);
  return *de_;
}

// References to connections, commands or record sets taken earlier dangle after this, and changed
// command texts and connection strings are lost with the object.
void EntornoDatos::Libera() { de_.reset(); }

DataEnvironment1& DE(Programa& p) { return p.Parte<EntornoDatos>().DE(); }
