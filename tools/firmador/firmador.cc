// zovfirmador [--rechaza ID]... SERVER DATABASE SENDS: a stand-in for the suite's signing
// program, for installations and tests without the real one. It is started
// from its own folder, with the embedded server's name, the main database's
// name and "True" or "False" (whether this computer sends the documents to
// the tax servers, which this stand-in never does), and runs until it is
// ended (SIGTERM).
//
// It appends one line to "arranques.txt" in its folder: its process id
// and its arguments, separated by tabs. Then, every 50 ms, it takes each
// <id>.xml of its folder's "input" (oldest first) and judges it as the tax
// authority does. A document is refused when it is not well-formed XML,
// when it does not validate against the published TicketBAI 1.2 schema
// (built into this program; the signature, which this program adds, left
// out), when it breaks by itself a rule the schema cannot see
// (reglas_documento.h: the calendar, an issue after the day it is
// received, the recipient and its NIF's check character, the ceiling of a
// simplified invoice, the sums and the quotas, a negative total or a
// rectifying invoice without what it must carry), or when it breaks the
// rules of the declared chain, judged against the documents it signed
// before (its rows of FCertificadaDocumento whose signature is readable:
// base64 that can make the identifier, 13 characters at least):
//   - its series and number are another document's already;
//   - it names no previous document while its series has signed ones;
//   - the previous document it names was never signed, was signed with
//     another date or signature, was issued after it (date and time to the
//     second), or another signed document names it already (a forked
//     chain);
//   - a rectifying invoice that names one never signed or issued after
//     it, or whose code does not fit it (R5 for a simplified invoice, R1 to
//     R4 for a full one).
// A refused document gets no signed copy and no row: it is moved to
// "rechazados", with <id>.txt saying why, and the reason goes to standard
// error ("zovfirmador: <id> rechazado: <reason>").
//
// Any other is signed: its row goes into FCertificadaDocumento (Doc,
// the document, the signature, Huella: the identifier in the public
// TicketBAI layout "TBAI-<issuer's NIF>-<DDMMYY>-<13 characters of the
// signature>-<CRC-8>", Url: a verification address with the series,
// number, amount and its own CRC-8), the signature (256 characters, so a
// reader's cut at 100 is exercised) into the document's chain row of
// FCertificadaConcatena; then <id>_firma.txt and the signed copy <id>.xml
// appear in "output", the copy last, each written under another name first,
// and the input file is deleted. A document handed again after it was
// signed gets its signed copy again, from its row, and no second row; one
// whose row holds an unreadable signature is signed anew in that row.
//
// The database is the embedded server's catalog DATABASE in the folder
// that "servidor.txt" in its folder names (its first line), or else in
// "../servidor". The file "modo.txt" in its folder, read at every round,
// sets a mode a test wants: "lento <ms>" signs a document only once it has
// waited that long in the input folder (counted from the file's time, so a
// copy started again keeps the count), "mudo" signs nothing, "vacia <n>"
// answers the first n documents it signs (counted in "vacias.txt") with an
// empty signature, as a faulty signer does: row, chain and copy all
// without a signature value; "corta <n>" answers them with "QQ==", a
// signature too short to make an identifier of.
//
// The day it receives documents on is the computer's local date, or the
// one "hoy.txt" in its folder names ("DD-MM-YYYY", read at every round),
// so a test can set the day a document of tomorrow is refused on.
//
// A test's till may share its clock with it: while "reloj.txt" in its
// folder holds the till's time (a count of milliseconds), a round comes as
// soon as that time moves (or after 50 ms), "lento" counts on that time from
// the round that first saw a document (kept in "vistos.txt", so a copy
// started again keeps the count), and each round ends by writing the time
// it started at into "ronda.txt", which the till's waits wait for.
//
// Each "--rechaza ID" makes it refuse the document ID whenever it is handed
// it unsigned, with the reason "Documento rechazado a petición (--rechaza)",
// as a signer refuses what the rules refuse: a test's way to a refusal
// the program cannot be made to cause.
//
// Unlike the real one, it also ends when the program that started it is
// gone, so a till that dies in a test leaves no signer behind.
//
// Exit code 2 on a wrong command line or an unwritable start line, 3 when
// its schema cannot be loaded.

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "esquemas.h"
#include "lectura_xml.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/path_map.h"
#include "reglas_documento.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kRonda = std::chrono::milliseconds(50);
constexpr size_t kLargoFirma = 256;

std::string LeeTodo(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

std::string PrimeraLinea(const fs::path& ruta) {
  const std::string texto = LeeTodo(ruta);
  return texto.substr(0, texto.find_first_of("\r\n"));
}

// Writes under another name first, so a reader never sees half a file.
bool Publica(const fs::path& ruta, const std::string& bytes) {
  const fs::path nuevo = ruta.string() + ".nuevo";
  {
    std::ofstream f(nuevo, std::ios::binary | std::ios::trunc);
    f << bytes;
    f.close();
    if (!f) return false;
  }
  std::error_code error;
  fs::rename(nuevo, ruta, error);
  return !error;
}

// The CRC-8 of the identifier's layout (polynomial x^8 + x^2 + x + 1,
// starting at 0), as three digits.
std::string Crc8(const std::string& texto) {
  uint8_t crc = 0;
  for (unsigned char c : texto) {
    crc ^= c;
    for (int i = 0; i < 8; ++i)
      crc = (crc & 0x80) ? static_cast<uint8_t>((crc << 1) ^ 0x07) : static_cast<uint8_t>(crc << 1);
  }
  char digitos[4];
  std::snprintf(digitos, sizeof digitos, "%03u", static_cast<unsigned>(crc));
  return digitos;
}

// A signature stand-in: hexadecimal digits of a hash chained over the
// document, as long as a real signature value is.
std::string Firma(const std::string& documento) {
  uint64_t h = 1469598103934665603ULL;
  std::string firma;
  while (firma.size() < kLargoFirma) {
    for (unsigned char c : documento) h = (h ^ c) * 1099511628211ULL;
    h ^= firma.size();
    char trozo[17];
    std::snprintf(trozo, sizeof trozo, "%016llx", static_cast<unsigned long long>(h));
    firma += trozo;
  }
  return firma.substr(0, kLargoFirma);
}

// A signature value the chain can carry, as the till reads one: only the
// characters of base64 (blanks between them aside), and enough of them to
// make the identifier, which carries its first 13.
bool FirmaLegible(const std::string& firma) {
  size_t caracteres = 0;
  for (unsigned char c : firma) {
    if (std::isspace(c)) continue;
    if (!std::isalnum(c) && c != '+' && c != '/' && c != '=') return false;
    ++caracteres;
  }
  return caracteres >= 13;
}

struct Modo {
  bool mudo = false;
  int64_t lento_ms = 0;
  int64_t vacias = 0;
  // What the faulty answers carry in place of a signature.
  std::string firma_falsa;
};

Modo LeeModo() {
  Modo modo;
  std::istringstream linea(PrimeraLinea("modo.txt"));
  std::string palabra;
  linea >> palabra;
  if (palabra == "mudo") modo.mudo = true;
  if (palabra == "lento") linea >> modo.lento_ms;
  if (palabra == "vacia" || palabra == "corta") linea >> modo.vacias;
  if (palabra == "corta") modo.firma_falsa = "QQ==";
  return modo;
}

// The day this signer receives documents on, "DD-MM-YYYY": the one
// "hoy.txt" names, when it names a day of the calendar, or else the
// computer's local date.
std::string Hoy() {
  const std::string fijado = PrimeraLinea("hoy.txt");
  if (FechaDeCalendario(fijado)) return fijado;
  const time_t ahora = time(nullptr);
  struct tm local {};
  localtime_r(&ahora, &local);
  char texto[16];
  strftime(texto, sizeof texto, "%d-%m-%Y", &local);
  return texto;
}

// The time of the clock a test's till shares, -1 when there is none.
int64_t RelojCompartido() {
  std::ifstream f("reloj.txt");
  int64_t ahora = -1;
  if (!(f >> ahora)) return -1;
  return ahora;
}

// A date "DD-MM-YYYY" and a time "HH:MM:SS" as one text that sorts in
// time order.
std::string Instante(const std::string& fecha, const std::string& hora) {
  if (fecha.size() != 10) return "";
  return fecha.substr(6, 4) + fecha.substr(3, 2) + fecha.substr(0, 2) + hora;
}

// The published schema, loaded once: the signature element optional, since
// the document comes unsigned, and its import the local copy.
class Esquema {
 public:
  Esquema() {
    char plantilla[] = "/tmp/zovfirmador.XXXXXX";
    const char* carpeta = mkdtemp(plantilla);
    if (carpeta == nullptr) throw std::runtime_error("no temporary folder for the schema");
    const fs::path dir(carpeta);
    std::string tbai = kEsquemaTicketBai;
    Sustituye(tbai, "schemaLocation=\"http://www.w3.org/TR/xmldsig-core/xmldsig-core-schema.xsd\"",
              "schemaLocation=\"xmldsig-core-schema.xsd\"");
    Sustituye(tbai, "<element ref=\"ds:Signature\"/>",
              "<element ref=\"ds:Signature\" minOccurs=\"0\"/>");
    const bool escrito = Publica(dir / "xmldsig-core-schema.xsd", kEsquemaFirma) &&
                         Publica(dir / "ticketBaiV1-2.xsd", tbai);
    if (escrito) {
      xmlSchemaParserCtxtPtr contexto =
          xmlSchemaNewParserCtxt((dir / "ticketBaiV1-2.xsd").string().c_str());
      if (contexto != nullptr) {
        esquema_ = xmlSchemaParse(contexto);
        xmlSchemaFreeParserCtxt(contexto);
      }
    }
    std::error_code error;
    fs::remove_all(dir, error);
    if (esquema_ == nullptr) throw std::runtime_error("the TicketBAI schema does not load");
  }
  ~Esquema() { xmlSchemaFree(esquema_); }
  Esquema(const Esquema&) = delete;
  Esquema& operator=(const Esquema&) = delete;

  // "" when the document validates; else the schema's first complaint.
  std::string Valida(xmlDocPtr doc) const {
    std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxtPtr)> contexto(
        xmlSchemaNewValidCtxt(esquema_), xmlSchemaFreeValidCtxt);
    std::string queja;
    xmlSchemaSetValidStructuredErrors(contexto.get(), &Esquema::Anota, &queja);
    const int r = xmlSchemaValidateDoc(contexto.get(), doc);
    if (r == 0) return "";
    return queja.empty() ? "invalid document" : queja;
  }

 private:
  static void Sustituye(std::string& texto, const std::string& de, const std::string& a) {
    const size_t donde = texto.find(de);
    if (donde != std::string::npos) texto.replace(donde, de.size(), a);
  }
  static void Anota(void* dato, xmlErrorPtr error) {
    auto* queja = static_cast<std::string*>(dato);
    if (!queja->empty() || error == nullptr || error->message == nullptr) return;
    *queja = error->message;
    while (!queja->empty() && (queja->back() == '\n' || queja->back() == ' ')) queja->pop_back();
  }

  xmlSchemaPtr esquema_ = nullptr;
};

// A document this signer signed, as it declared itself.
struct Declarada {
  std::string doc;
  std::string fecha;
  std::string instante;
  std::string firma;
  bool simplificada = true;
};

class Firmador {
 public:
  Firmador(const std::string& servidor, const std::string& base, std::vector<std::string> rechaza)
      : reloj_(platform::NewSystemClock()),
        rutas_(fs::current_path().string()),
        rechaza_(std::move(rechaza)) {
    fs::path carpeta = "../servidor";
    if (fs::exists("servidor.txt")) carpeta = PrimeraLinea("servidor.txt");
    entorno_ = std::make_unique<platform::DatabaseEnvironment>(
        platform::DatabaseEnvironment{rutas_, *reloj_, fs::absolute(carpeta).string(), {}, 10000});
    driver_ = platform::NewSqliteDatabaseDriver(*entorno_);
    cadena_ = "Provider=SQLOLEDB;Initial Catalog=" + base + ";Data Source=" + servidor;
  }

  // One look at the input; `ahora` is the shared clock's time, or -1
  // without one.
  void Ronda(int64_t ahora) {
    const Modo modo = LeeModo();
    if (modo.mudo) return;
    const std::string hoy = Hoy();
    std::error_code error;
    std::vector<fs::directory_entry> documentos;
    for (const fs::directory_entry& e : fs::directory_iterator("input", error)) {
      if (e.path().extension() == ".xml" && e.is_regular_file(error)) documentos.push_back(e);
    }
    std::sort(documentos.begin(), documentos.end(), [](const auto& a, const auto& b) {
      std::error_code ea, eb;
      return a.last_write_time(ea) < b.last_write_time(eb);
    });
    for (const fs::directory_entry& e : documentos) {
      int64_t edad_ms = 0;
      if (ahora >= 0) {
        edad_ms = ahora - VistoEn(e.path().filename().string(), ahora);
      } else {
        const auto edad = fs::file_time_type::clock::now() - e.last_write_time(error);
        if (error) continue;
        edad_ms = std::chrono::duration_cast<std::chrono::milliseconds>(edad).count();
      }
      if (edad_ms < modo.lento_ms) continue;
      try {
        Atiende(e.path(), modo, hoy);
      } catch (const std::exception& ex) {
        std::cerr << "zovfirmador: " << e.path().filename().string() << ": " << ex.what() << "\n";
      }
    }
  }

 private:
  // The shared time a document was first seen at, `ahora` when this is
  // the first time (and then written down).
  static int64_t VistoEn(const std::string& nombre, int64_t ahora) {
    std::ifstream vistos("vistos.txt");
    std::string visto;
    int64_t en = 0;
    while (vistos >> visto >> en) {
      if (visto == nombre) return en;
    }
    std::ofstream("vistos.txt", std::ios::app) << nombre << " " << ahora << "\n";
    return ahora;
  }

  // One more of the empty signatures the mode asks for: true while fewer
  // than `vacias` were given.
  static bool TocaVacia(int64_t vacias) {
    if (vacias <= 0) return false;
    std::ifstream leido("vacias.txt");
    int64_t dadas = 0;
    leido >> dadas;
    if (dadas >= vacias) return false;
    return Publica("vacias.txt", std::to_string(dadas + 1) + "\n");
  }

  void Rechaza(const fs::path& entrada, const std::string& id, const std::string& motivo) {
    std::cerr << "zovfirmador: " << id << " rechazado: " << motivo << "\n";
    fs::create_directories("rechazados");
    Publica(fs::path("rechazados") / (id + ".txt"), motivo + "\n");
    std::error_code error;
    fs::rename(entrada, fs::path("rechazados") / (id + ".xml"), error);
    if (error) fs::remove(entrada, error);
  }

  // The signed documents of the declared series `serie` whose declared
  // XML holds `pieza`, each read back as it declared itself; only those
  // whose signature is readable (the others were never declared).
  std::vector<std::pair<Declarada, std::string>> Firmadas(platform::Connection& c,
                                                          const std::string& serie,
                                                          const std::string& pieza) {
    std::vector<std::pair<Declarada, std::string>> halladas;
    platform::Recordset rs = c.Execute(
        "SELECT Doc, DocumentoXml, Firma FROM FCertificadaDocumento WHERE "
        "(Serie = ? OR ? = '') AND DocumentoXml LIKE ?",
        {serie, serie, "%" + pieza + "%"});
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::string firma = rs["Firma"].IsNull() ? "" : rs["Firma"].AsText();
      if (!FirmaLegible(firma)) continue;
      const std::string xml = rs["DocumentoXml"].IsNull() ? "" : rs["DocumentoXml"].AsText();
      DocXml doc = LeeXml(xml);
      if (!doc) continue;
      Declarada d;
      d.doc = rs["Doc"].AsText();
      d.fecha = Valor(doc.get(), "Factura/CabeceraFactura/FechaExpedicionFactura");
      d.instante =
          Instante(d.fecha, Valor(doc.get(), "Factura/CabeceraFactura/HoraExpedicionFactura"));
      d.firma = firma;
      d.simplificada = Valor(doc.get(), "Factura/CabeceraFactura/FacturaSimplificada") == "S";
      halladas.emplace_back(d, xml);
    }
    return halladas;
  }

  // The signed document of that declared series and number.
  std::optional<Declarada> Busca(platform::Connection& c, const std::string& serie,
                                 const std::string& numero) {
    for (auto& [d, xml] : Firmadas(c, serie, "<NumFactura>" + numero + "</NumFactura>")) {
      DocXml doc = LeeXml(xml);
      if (Valor(doc.get(), "Factura/CabeceraFactura/SerieFactura") == serie &&
          Valor(doc.get(), "Factura/CabeceraFactura/NumFactura") == numero) {
        return d;
      }
    }
    return std::nullopt;
  }

  // Why the authority would refuse the document `id` received on `hoy`,
  // by itself (MotivoDocumento) or by the documents already signed; ""
  // when it would not.
  std::string Juzga(platform::Connection& c, xmlDocPtr doc, const std::string& id,
                    const std::string& hoy) {
    const std::string cabecera = "Factura/CabeceraFactura/";
    const std::string serie = Valor(doc, cabecera + "SerieFactura");
    const std::string numero = Valor(doc, cabecera + "NumFactura");
    const std::string instante = Instante(Valor(doc, cabecera + "FechaExpedicionFactura"),
                                          Valor(doc, cabecera + "HoraExpedicionFactura"));
    const std::string nombre = serie + "/" + numero;
    if (const std::optional<Declarada> otra = Busca(c, serie, numero); otra && otra->doc != id) {
      return "Factura " + nombre + " ya declarada como " + otra->doc;
    }
    if (const std::string motivo = MotivoDocumento(doc, hoy); !motivo.empty()) return motivo;
    const std::string codigo = Valor(doc, cabecera + "FacturaRectificativa/Codigo");
    const int corregidas = Cuenta(doc, "IDFacturaRectificadaSustituida");
    for (int i = 1; i <= corregidas; ++i) {
      const std::string ruta = cabecera +
                               "FacturasRectificadasSustituidas/"
                               "IDFacturaRectificadaSustituida/";
      const std::string s = Valor(doc, ruta + "SerieFactura", i);
      const std::string n = Valor(doc, ruta + "NumFactura", i);
      const std::optional<Declarada> corregida = Busca(c, s, n);
      if (!corregida || corregida->fecha != Valor(doc, ruta + "FechaExpedicionFactura", i)) {
        return "Factura rectificativa " + nombre + " de " + s + "/" + n + ", que no fue declarada";
      }
      if (corregida->instante > instante) {
        return "Factura rectificativa " + nombre + " expedida antes que " + s + "/" + n;
      }
      if ((codigo == "R5") != corregida->simplificada) {
        return "Factura rectificativa " + nombre + " con código " + codigo + " de una factura " +
               (corregida->simplificada ? "simplificada" : "completa");
      }
    }
    const std::string anterior = "HuellaTBAI/EncadenamientoFacturaAnterior/";
    if (Cuenta(doc, "EncadenamientoFacturaAnterior") == 0) {
      // Only a series' first document starts a chain.
      for (const auto& [otra, xml] : Firmadas(c, serie, "")) {
        if (otra.doc != id) {
          return "Factura " + nombre + " sin encadenar, y la serie " + serie +
                 " tiene ya declarada " + otra.doc;
        }
      }
    } else {
      const std::string s = Valor(doc, anterior + "SerieFacturaAnterior");
      const std::string n = Valor(doc, anterior + "NumFacturaAnterior");
      const std::optional<Declarada> previa = Busca(c, s, n);
      if (!previa || previa->fecha != Valor(doc, anterior + "FechaExpedicionFacturaAnterior")) {
        return "Factura " + nombre + " encadenada a " + s + "/" + n + ", que no fue declarada";
      }
      if (previa->firma.substr(0, 100) !=
          Valor(doc, anterior + "SignatureValueFirmaFacturaAnterior")) {
        return "Factura " + nombre + " encadenada a " + s + "/" + n + " con otra firma";
      }
      if (previa->instante > instante) {
        return "Factura " + nombre + " expedida antes que la anterior " + s + "/" + n;
      }
      const std::string pieza = "<SerieFacturaAnterior>" + s + "</SerieFacturaAnterior>" +
                                "<NumFacturaAnterior>" + n + "</NumFacturaAnterior>";
      for (const auto& [otra, xml] : Firmadas(c, "", pieza)) {
        if (otra.doc != id) {
          return "Factura " + nombre + " encadenada a " + s + "/" + n + " como ya lo está " +
                 otra.doc;
        }
      }
    }
    return "";
  }

  void Atiende(const fs::path& entrada, const Modo& modo, const std::string& hoy) {
    const std::string id = entrada.stem().string();
    const std::string bytes = LeeTodo(entrada);
    DocXml doc = LeeXml(bytes);
    if (!doc) {
      Rechaza(entrada, id, "Documento mal formado");
      return;
    }
    const std::string cabecera = "Factura/CabeceraFactura/";
    const std::string nif = Valor(doc.get(), "Sujetos/Emisor/NIF");
    const std::string fecha = Valor(doc.get(), cabecera + "FechaExpedicionFactura");
    const std::string serie = Valor(doc.get(), cabecera + "SerieFactura");
    const std::string numero = Valor(doc.get(), cabecera + "NumFactura");
    const std::string importe = Valor(doc.get(), "Factura/DatosFactura/ImporteTotalFactura");
    if (fecha.size() != 10) {
      Rechaza(entrada, id, "Documento sin fecha de expedicion");
      return;
    }
    if (const std::string queja = esquema_.Valida(doc.get()); !queja.empty()) {
      Rechaza(entrada, id, "Documento que el esquema no admite: " + queja);
      return;
    }

    platform::Connection c(*driver_);
    c.SetConnectionString(cadena_);
    c.Open();
    // Handed again: signed already, its copy comes again from its row.
    platform::Recordset previa = c.Execute(
        "SELECT Id, DocumentoXml, Firma FROM FCertificadaDocumento WHERE Doc = ? ORDER BY Id",
        {id});
    std::optional<int64_t> fila_ilegible;
    for (; !previa.Eof(); previa.MoveNext()) {
      const std::string firma = previa["Firma"].IsNull() ? "" : previa["Firma"].AsText();
      if (FirmaLegible(firma)) {
        const std::string xml =
            previa["DocumentoXml"].IsNull() ? "" : previa["DocumentoXml"].AsText();
        c.Close();
        Entrega(entrada, id, xml, firma);
        return;
      }
      fila_ilegible = previa["Id"].AsInt();
    }
    if (std::find(rechaza_.begin(), rechaza_.end(), id) != rechaza_.end()) {
      c.Close();
      Rechaza(entrada, id, "Documento rechazado a petición (--rechaza)");
      return;
    }
    if (const std::string motivo = Juzga(c, doc.get(), id, hoy); !motivo.empty()) {
      c.Close();
      Rechaza(entrada, id, motivo);
      return;
    }

    const std::string firma = TocaVacia(modo.vacias) ? modo.firma_falsa : Firma(bytes);
    const std::string base_huella = "TBAI-" + nif + "-" + fecha.substr(0, 2) + fecha.substr(3, 2) +
                                    fecha.substr(8, 2) + "-" + firma.substr(0, 13) + "-";
    const std::string huella = base_huella + Crc8(base_huella);
    const std::string base_url = "https://tbai.prueba.local/qr/?id=" + huella + "&s=" + serie +
                                 "&nf=" + numero + "&i=" + importe;
    const std::string url = base_url + "&cr=" + Crc8(base_url);

    c.BeginTrans();
    if (fila_ilegible) {
      c.Execute(
          "UPDATE FCertificadaDocumento SET DocumentoXml = ?, Firma = ?, FechaHora = getdate(), "
          "Serie = ?, Huella = ?, Url = ? WHERE Id = ?",
          {bytes, firma, serie, huella, url, *fila_ilegible});
    } else {
      c.Execute(
          "INSERT INTO FCertificadaDocumento (Doc, DocumentoXml, Firma, Estado, FechaHora, Serie, "
          "Tipo, Huella, Url) VALUES (?, ?, ?, 0, getdate(), ?, 0, ?, ?)",
          {id, bytes, firma, serie, huella, url});
    }
    c.Execute("UPDATE FCertificadaConcatena SET SignatureValue = ? WHERE Documento = ?",
              {firma, id});
    c.CommitTrans();
    c.Close();
    Entrega(entrada, id, bytes, firma);
  }

  // The signed copy and the signature file into the output folder, the
  // copy last; then the input file goes.
  static void Entrega(const fs::path& entrada, const std::string& id, const std::string& bytes,
                      const std::string& firma) {
    fs::create_directories("output");
    std::string firmado = bytes;
    const size_t cierre = firmado.rfind("</T:TicketBai>");
    // A signature of the shape the published schema takes (its signed
    // info before its value), so an archived copy validates as a real one.
    const std::string signature =
        "<ds:Signature xmlns:ds='http://www.w3.org/2000/09/xmldsig#'><ds:SignedInfo>"
        "<ds:CanonicalizationMethod Algorithm='http://www.w3.org/TR/2001/REC-xml-c14n-20010315'/>"
        "<ds:SignatureMethod Algorithm='http://www.w3.org/2001/04/xmldsig-more#rsa-sha256'/>"
        "<ds:Reference URI=''><ds:DigestMethod "
        "Algorithm='http://www.w3.org/2001/04/xmlenc#sha256'/><ds:DigestValue>" +
        firma.substr(0, 44) +
        "</ds:DigestValue></ds:Reference></ds:SignedInfo><ds:SignatureValue>" + firma +
        "</ds:SignatureValue></ds:Signature>";
    if (cierre != std::string::npos) firmado.insert(cierre, signature);
    if (!Publica(fs::path("output") / (id + "_firma.txt"), firma + "\n") ||
        !Publica(fs::path("output") / (id + ".xml"), firmado)) {
      throw std::runtime_error("cannot write the signed copy");
    }
    std::error_code error;
    fs::remove(entrada, error);
  }

  std::unique_ptr<platform::Clock> reloj_;
  platform::PathMap rutas_;
  std::unique_ptr<platform::DatabaseEnvironment> entorno_;
  std::unique_ptr<platform::DatabaseDriver> driver_;
  std::string cadena_;
  std::vector<std::string> rechaza_;
  Esquema esquema_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> rechaza;
  std::vector<std::string> argumentos;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--rechaza" && i + 1 < argc) {
      rechaza.push_back(argv[++i]);
    } else {
      argumentos.push_back(argv[i]);
    }
  }
  if (argumentos.size() != 3) {
    std::cerr << "usage: zovfirmador [--rechaza ID]... SERVER DATABASE True|False\n";
    return 2;
  }
  std::string linea = std::to_string(getpid());
  for (const std::string& a : argumentos) linea += "\t" + a;
  {
    std::ofstream f("arranques.txt", std::ios::app);
    f << linea << "\n";
    if (!f) return 2;
  }
  std::error_code error;
  fs::create_directories("input", error);
  fs::create_directories("output", error);
  xmlInitParser();
  const pid_t padre = getppid();
  std::unique_ptr<Firmador> firmador;
  try {
    firmador = std::make_unique<Firmador>(argumentos[0], argumentos[1], std::move(rechaza));
  } catch (const std::exception& e) {
    std::cerr << "zovfirmador: " << e.what() << "\n";
    return 3;
  }
  int64_t ultima = -1;
  auto desde = std::chrono::steady_clock::now();
  while (getppid() == padre) {
    const int64_t ahora = RelojCompartido();
    if (ahora < 0) {
      firmador->Ronda(-1);
      std::this_thread::sleep_for(kRonda);
      continue;
    }
    if (ahora != ultima || std::chrono::steady_clock::now() - desde >= kRonda) {
      firmador->Ronda(ahora);
      Publica("ronda.txt", std::to_string(ahora) + "\n");
      ultima = ahora;
      desde = std::chrono::steady_clock::now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}
