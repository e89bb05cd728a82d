// zovfirmador SERVER DATABASE SENDS: a stand-in for the suite's signing
// program, for installations and tests without the real one. It is started
// from its own folder, with the embedded server's name, the main database's
// name and "True" or "False" (whether this computer sends the documents to
// the tax servers, which this stand-in never does), and runs until it is
// ended (SIGTERM).
//
// It appends one line to "arranques.txt" in its folder: its process id
// and its arguments, separated by tabs. Then, every 50 ms, it takes each
// <id>.xml of its folder's "input" (oldest first): a document that is not
// well-formed XML is refused (moved to "rechazados", with <id>.txt saying
// why); any other is signed: its row goes into FCertificadaDocumento (Doc,
// the document, the signature, Huella: the identifier in the public
// TicketBAI layout "TBAI-<issuer's NIF>-<DDMMYY>-<13 characters of the
// signature>-<CRC-8>", Url: a verification address with the series,
// number, amount and its own CRC-8), the signature (256 characters, so a
// reader's cut at 100 is exercised) into the document's chain row of
// FCertificadaConcatena; then <id>_firma.txt and the signed copy <id>.xml
// appear in "output", the copy last, each written under another name first,
// and the input file is deleted.
//
// The database is the embedded server's catalog DATABASE in the folder
// that "servidor.txt" in its folder names (its first line), or else in
// "../servidor". The file "modo.txt" in its folder, read at every round,
// sets a mode a test wants: "lento <ms>" signs a document only once it has
// waited that long in the input folder (counted from the file's time, so a
// copy started again keeps the count), "mudo" signs nothing.
//
// A test's till may share its clock with it: while "reloj.txt" in its
// folder holds the till's time (a count of milliseconds), a round comes as
// soon as that time moves (or after 50 ms), "lento" counts on that time from
// the round that first saw a document (kept in "vistos.txt", so a copy
// started again keeps the count), and each round ends by writing the time
// it started at into "ronda.txt", which the till's waits wait for.
//
// Unlike the real one, it also ends when the program that started it is
// gone, so a till that dies in a test leaves no signer behind.
//
// Exit code 2 on a wrong command line or an unwritable start line.

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/path_map.h"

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

struct Modo {
  bool mudo = false;
  int64_t lento_ms = 0;
};

Modo LeeModo() {
  Modo modo;
  std::istringstream linea(PrimeraLinea("modo.txt"));
  std::string palabra;
  linea >> palabra;
  if (palabra == "mudo") modo.mudo = true;
  if (palabra == "lento") linea >> modo.lento_ms;
  return modo;
}

// The text of the first element of that local name, "" when none.
std::string Valor(xmlDocPtr doc, const std::string& nombre) {
  std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> contexto(xmlXPathNewContext(doc),
                                                                          xmlXPathFreeContext);
  const std::string expresion = "string((//*[local-name()='" + nombre + "'])[1])";
  std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> r(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expresion.c_str()), contexto.get()),
      xmlXPathFreeObject);
  if (!r || r->type != XPATH_STRING || r->stringval == nullptr) return "";
  return reinterpret_cast<const char*>(r->stringval);
}

// The time of the clock a test's till shares, -1 when there is none.
int64_t RelojCompartido() {
  std::ifstream f("reloj.txt");
  int64_t ahora = -1;
  if (!(f >> ahora)) return -1;
  return ahora;
}

class Firmador {
 public:
  Firmador(const std::string& servidor, const std::string& base)
      : reloj_(platform::NewSystemClock()), rutas_(fs::current_path().string()) {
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
        Atiende(e.path());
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

  void Rechaza(const fs::path& entrada, const std::string& id, const std::string& motivo) {
    fs::create_directories("rechazados");
    Publica(fs::path("rechazados") / (id + ".txt"), motivo + "\n");
    std::error_code error;
    fs::rename(entrada, fs::path("rechazados") / (id + ".xml"), error);
    if (error) fs::remove(entrada, error);
  }

  void Atiende(const fs::path& entrada) {
    const std::string id = entrada.stem().string();
    const std::string bytes = LeeTodo(entrada);
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "documento.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc) {
      Rechaza(entrada, id, "Documento mal formado");
      return;
    }
    const std::string nif = Valor(doc.get(), "NIF");
    const std::string fecha = Valor(doc.get(), "FechaExpedicionFactura");
    const std::string serie = Valor(doc.get(), "SerieFactura");
    const std::string numero = Valor(doc.get(), "NumFactura");
    const std::string importe = Valor(doc.get(), "ImporteTotalFactura");
    if (fecha.size() != 10) {
      Rechaza(entrada, id, "Documento sin fecha de expedicion");
      return;
    }
    const std::string firma = Firma(bytes);
    const std::string base_huella = "TBAI-" + nif + "-" + fecha.substr(0, 2) + fecha.substr(3, 2) +
                                    fecha.substr(8, 2) + "-" + firma.substr(0, 13) + "-";
    const std::string huella = base_huella + Crc8(base_huella);
    const std::string base_url = "https://tbai.prueba.local/qr/?id=" + huella + "&s=" + serie +
                                 "&nf=" + numero + "&i=" + importe;
    const std::string url = base_url + "&cr=" + Crc8(base_url);

    platform::Connection c(*driver_);
    c.SetConnectionString(cadena_);
    c.Open();
    c.BeginTrans();
    c.Execute(
        "INSERT INTO FCertificadaDocumento (Doc, DocumentoXml, Firma, Estado, FechaHora, Serie, "
        "Tipo, Huella, Url) VALUES (?, ?, ?, 0, getdate(), ?, 0, ?, ?)",
        {id, bytes, firma, serie, huella, url});
    c.Execute("UPDATE FCertificadaConcatena SET SignatureValue = ? WHERE Documento = ?",
              {firma, id});
    c.CommitTrans();
    c.Close();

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
    fs::remove(entrada);
  }

  std::unique_ptr<platform::Clock> reloj_;
  platform::PathMap rutas_;
  std::unique_ptr<platform::DatabaseEnvironment> entorno_;
  std::unique_ptr<platform::DatabaseDriver> driver_;
  std::string cadena_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: zovfirmador SERVER DATABASE True|False\n";
    return 2;
  }
  std::string linea = std::to_string(getpid());
  for (int i = 1; i < argc; ++i) linea += std::string("\t") + argv[i];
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
  Firmador firmador(argv[1], argv[2]);
  int64_t ultima = -1;
  auto desde = std::chrono::steady_clock::now();
  while (getppid() == padre) {
    const int64_t ahora = RelojCompartido();
    if (ahora < 0) {
      firmador.Ronda(-1);
      std::this_thread::sleep_for(kRonda);
      continue;
    }
    if (ahora != ultima || std::chrono::steady_clock::now() - desde >= kRonda) {
      firmador.Ronda(ahora);
      Publica("ronda.txt", std::to_string(ahora) + "\n");
      ultima = ahora;
      desde = std::chrono::steady_clock::now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}
