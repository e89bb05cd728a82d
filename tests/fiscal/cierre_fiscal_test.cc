#include "fiscal/cierre_fiscal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/ejecucion.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/ventana_principal.h"
#include "fiscal/arranque_ticketbai.h"
#include "fiscal/caja_en_vivo.h"
#include "fiscal/concatena_serie.h"
#include "fiscal/documento_ticketbai.h"
#include "fiscal/escritor_ticketbai.h"
#include "fiscal/firmador.h"
#include "fiscal/fiscal_prueba.h"
#include "fiscal/qr_ticketbai.h"
#include "platform/cp1252.h"
#include "platform/process.h"
#include "platform/regional.h"
#include "salesrules/textos_venta.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kDirFiscal = ZOV_DIR_PRUEBAS_FISCAL;

// The schema check's exit status for a document, run without a shell.
int ValidaDocumento(const std::string& fichero) {
  const std::string programa = kDirFiscal + "/esquema/valida";
  std::vector<char*> argv{const_cast<char*>(programa.c_str()), const_cast<char*>(fichero.c_str()),
                          nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int estado = 0;
  waitpid(pid, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// A chained document's predecessor as its signed copy names it: its number
// and the signature's first characters ("" and "" for the first).
struct Anterior {
  std::string numero;
  std::string firma;
};
std::string Entre(const std::string& texto, const std::string& etiqueta) {
  const std::string abre = "<" + etiqueta + ">";
  const size_t i = texto.find(abre);
  if (i == std::string::npos) return "";
  const size_t j = texto.find("</" + etiqueta + ">", i);
  return texto.substr(i + abre.size(), j - i - abre.size());
}
Anterior AnteriorDe(const std::string& firmado) {
  return {Entre(firmado, "NumFacturaAnterior"),
          Entre(firmado, "SignatureValueFirmaFacturaAnterior")};
}

// Every daily log of a till's folder, for a failure's message.
std::string LogDe(const std::string& carpeta) {
  std::string texto;
  for (const fs::directory_entry& e : fs::directory_iterator(carpeta)) {
    if (e.path().filename().string().rfind("log_impresoras_", 0) == 0) {
      texto += LeerTodo(e.path().string());
    }
  }
  return texto;
}

class CierreFiscalTest : public ::testing::Test {
 protected:
  std::string Principal() { return base_.prueba().carpeta(); }
  std::unique_ptr<CajaEnVivo> Caja(const std::string& codigo) {
    const std::string carpeta = Principal() + "/caja" + codigo;
    PreparaCarpetaCaja(Principal(), carpeta, ZOV_FIRMADOR);
    return std::make_unique<CajaEnVivo>(carpeta, base_.cadena(), codigo, true);
  }
  std::string Firma(const std::string& id) {
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "SELECT Firma FROM FCertificadaDocumento WHERE Doc = ?", {id});
    return rs.Eof() ? "" : rs["Firma"].AsText();
  }
  static std::string Archivado(CajaEnVivo& caja, const std::string& id) {
    return LeerTodo(caja.p().CarpetaPrograma() + "/XmlCertificados/" + id + ".xml");
  }
  static int64_t VecesLog(CajaEnVivo& caja, const std::string& linea) {
    const std::vector<std::string> log =
        LineasLog(LeerTodo(caja.p().CarpetaPrograma() + "/log_impresoras_" +
                           platform::FormatDate(caja.p().Reloj().Now(), "ddmmyy") + ".dat"));
    return std::count(log.begin(), log.end(), platform::ToCp1252(linea));
  }
  FiscalPrueba base_;
};

TEST_F(CierreFiscalTest, ASignedTicketCarriesItsIdentifierAndItsDocumentValidates) {
  auto caja = Caja("1");
  ReiniciaFirmador(caja->p());
  const std::string id = caja->Cierra();
  ASSERT_EQ(id, "TA0000000000001");
  const auto& qr = caja->p().Parte<EstadoQrTicketBai>();
  // Dated the day it was issued.
  const std::string dia = platform::FormatDate(caja->p().Reloj().Now(), "ddmmyy");
  EXPECT_TRUE(std::regex_match(qr.HuellaTicketBai,
                               std::regex("TBAI-B95123456-" + dia + "-[0-9a-f]{13}-[0-9]{3}")))
      << qr.HuellaTicketBai;
  EXPECT_NE(qr.UrlTicketBai.find("id=" + qr.HuellaTicketBai), std::string::npos);
  EXPECT_NE(Archivado(*caja, id).find("<ds:SignatureValue>"), std::string::npos);
  EXPECT_TRUE(fs::exists(caja->p().CarpetaPrograma() + "/XmlCertificados/" + id + "_firma.txt"));
  // The document the signer took is the purpose-made one, and the schema takes it.
  platform::Recordset rs = DE(base_.p()).Connection1().Execute(
      "SELECT DocumentoXml FROM FCertificadaDocumento WHERE Doc = ?", {id});
  const std::string unsigned_doc = Principal() + "/sin_firmar.xml";
  EscribirTodo(unsigned_doc, rs["DocumentoXml"].AsText());
  EXPECT_EQ(ValidaDocumento(unsigned_doc), 0);
  EXPECT_EQ(Firma(id).size(), 256u);
  // The series' lock is free again.
  EXPECT_FALSE(LeeBloqueoSerie(base_.p(), "A").bloqueada);
  // The print's QR: the generator's stand-in answers the TicketBAI folder.
  const std::string generador = caja->p().CarpetaPrograma() + "/qr/tbai/Zelqo.exe";
  fs::create_directories(fs::path(generador).parent_path());
  fs::copy_file(ZOV_GENERADOR_QR, generador);
  generaDAtosFicheroQrTbai(caja->p(), id);
  const std::string mapa = LeerTodo(caja->p().CarpetaPrograma() + "/qr/tbai/qr/qr.bmp");
  caja->p().Procesos().EndByExecutable(generador);
  EXPECT_EQ(mapa.substr(0, 2), "BM");
  EXPECT_EQ(qr.HuellaTicketBai.size(), 39u);
}

TEST_F(CierreFiscalTest, ASilentSignerLeavesTheTicketPendingAndTheNextClosingSignsBothInOrder) {
  auto caja = Caja("1");
  caja->ModoFirmador("mudo");
  ReiniciaFirmador(caja->p());
  const std::string primero = caja->Cierra();
  EXPECT_TRUE(caja->p().Parte<EstadoQrTicketBai>().HuellaTicketBai.empty());
  EXPECT_EQ(
      VecesLog(*caja, "Documento " + primero +
                          " sin identificador fiscal: se imprime sin él y se enviará de nuevo"),
      1);
  EXPECT_EQ(VecesLog(*caja, "Intentamos arrancar durlix.exe"), 1);
  EXPECT_FALSE(DocumentoFirmado(base_.p(), primero));
  // Back: the pending one goes first, then the new one chained to it.
  caja->ModoFirmador("normal");
  const std::string segundo = caja->Cierra();
  EXPECT_FALSE(caja->p().Parte<EstadoQrTicketBai>().HuellaTicketBai.empty());
  EXPECT_TRUE(DocumentoFirmado(base_.p(), primero));
  EXPECT_TRUE(DocumentoFirmado(base_.p(), segundo));
  EXPECT_EQ(AnteriorDe(Archivado(*caja, primero)).numero, "");
  const Anterior anterior = AnteriorDe(Archivado(*caja, segundo));
  EXPECT_EQ(anterior.numero, "1");
  EXPECT_EQ(anterior.firma, Firma(primero).substr(0, 100));
  // The newest signed row the next one chains to stays; neither is lost.
  EXPECT_EQ(base_.Documentos(), (std::vector<std::string>{primero, segundo}));
}

TEST_F(CierreFiscalTest, ASlowSignerIsStartedAgainAndItsCopyStillComes) {
  auto caja = Caja("1");
  caja->ModoFirmador("lento 7000");
  ReiniciaFirmador(caja->p());
  const std::string id = caja->Cierra();
  EXPECT_FALSE(caja->p().Parte<EstadoQrTicketBai>().HuellaTicketBai.empty());
  EXPECT_EQ(VecesLog(*caja, "Intentamos arrancar durlix.exe"), 1);
  EXPECT_EQ(VecesLog(*caja, "No se esta pudiendo firmar los documentos."), 0);
  std::ifstream arranques(caja->Durlix() + "/arranques.txt");
  std::string linea;
  int veces = 0;
  while (std::getline(arranques, linea)) {
    ++veces;
    EXPECT_NE(linea.find("\tLOCAL\tZUPBASE\tFalse"), std::string::npos) << linea;
  }
  EXPECT_EQ(veces, 2);
  // The first copy was ended: one signer runs.
  int firmadores = 0;
  const std::string programa = platform::ResolvedExecutable(caja->Durlix() + "/Durlix.exe");
  for (const platform::ProcessInfo& pr : caja->p().Procesos().Running()) {
    if (pr.executable == programa) ++firmadores;
  }
  EXPECT_EQ(firmadores, 1);
}

TEST_F(CierreFiscalTest, TheStartUpRegistersAndSignsWhatAKilledTillLeftUndone) {
  // A sale committed by a till killed before its registration, and one
  // killed after it, before its declaration.
  base_.Venta("TA0000000000001");
  base_.Venta("TA0000000000002");
  base_.Cadena("TA0000000000002", "");
  base_.Ejecuta("CREATE TABLE ActivoCertificado (Id int)");
  auto caja = Caja("1");
  ReiniciaFirmador(caja->p());
  PreparaTicketBai(caja->p());
  EXPECT_FALSE(caja->Fc().BloqueoCierreDocumentos);
  EXPECT_EQ(VecesLog(*caja, "Documento sin registrar en la cadena TA0000000000001"), 1);
  EXPECT_TRUE(DocumentoFirmado(base_.p(), "TA0000000000001"));
  EXPECT_TRUE(DocumentoFirmado(base_.p(), "TA0000000000002"));
  // Registered after the other, so chained after it.
  EXPECT_EQ(AnteriorDe(Archivado(*caja, "TA0000000000001")).numero, "2");
}

TEST_F(CierreFiscalTest, StartingAgainAfterTheChainWasPrunedSignsNothingAgain) {
  base_.Ejecuta("CREATE TABLE ActivoCertificado (Id int)");
  auto caja = Caja("1");
  ReiniciaFirmador(caja->p());
  std::vector<std::string> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(caja->Cierra());
  // The older signed rows are gone from the chain; the signer's rows stay.
  const std::vector<std::string> cadena = base_.Documentos();
  ASSERT_LT(cadena.size(), ids.size());
  for (int arranque = 0; arranque < 2; ++arranque) {
    SCOPED_TRACE(arranque);
    PreparaTicketBai(caja->p());
    EXPECT_EQ(base_.Documentos(), cadena);
    for (const std::string& id : ids) {
      EXPECT_EQ(base_.Cuenta("SELECT Id FROM FCertificadaDocumento WHERE Doc = ?", {id}), 1) << id;
      EXPECT_EQ(VecesLog(*caja, "Documento sin registrar en la cadena " + id), 0);
    }
    EXPECT_TRUE(fs::is_empty(caja->Durlix() + "/input"));
  }
}

TEST_F(CierreFiscalTest, ASignedDocumentWhoseChainRowLacksItsSignatureIsNotHandedOverAgain) {
  auto caja = Caja("1");
  ReiniciaFirmador(caja->p());
  // A signer recorded the first but left its chain row without the signature.
  const std::string firma(256, 'e');
  ASSERT_EQ(caja->Registra(), "TA0000000000001");
  // Its row holds the document as it declared it, which the next one is
  // judged against.
  base_.Ejecuta(
      "INSERT INTO FCertificadaDocumento (Doc, DocumentoXml, Firma, Huella, Serie) VALUES (?, ?, "
      "?, 'TBAI-1', 'TA')",
      {"TA0000000000001", EscribeXmlTicketBai(LeeDocumentoTicketBai(caja->p(), "TA0000000000001")),
       firma});
  const std::string segundo = caja->Cierra();
  ASSERT_EQ(segundo, "TA0000000000002");
  EXPECT_EQ(base_.Cuenta("SELECT Id FROM FCertificadaDocumento WHERE Doc = 'TA0000000000001'"), 1);
  EXPECT_EQ(VecesLog(*caja, "Documento ya firmado TA0000000000001"), 1);
  EXPECT_FALSE(fs::exists(caja->p().CarpetaPrograma() + "/XmlCertificados/TA0000000000001.xml"));
  EXPECT_TRUE(DocumentoFirmado(base_.p(), "TA0000000000001"));
  const Anterior anterior = AnteriorDe(Archivado(*caja, segundo));
  EXPECT_EQ(anterior.numero, "1");
  EXPECT_EQ(anterior.firma, firma.substr(0, 100));
}

// Two tills, each a process with its own signing program, closing tickets
// of one series at once.
TEST_F(CierreFiscalTest, TwoTillsClosingOneSeriesAtOnceMakeOneChainInOrder) {
  constexpr int kPorCaja = 4;
  struct Hija {
    pid_t pid = -1;
    int entrada = -1;
    int salida = -1;
    std::string fichero;
    std::string carpeta;
  };
  std::vector<Hija> hijas;
  for (const char* codigo : {"1", "2"}) {
    Hija h;
    h.carpeta = Principal() + "/caja" + codigo;
    h.fichero = Principal() + "/salida" + codigo + ".txt";
    PreparaCarpetaCaja(Principal(), h.carpeta, ZOV_FIRMADOR);
    const std::vector<std::string> argumentos = {
        ZOV_CAJA_CIERRE, h.carpeta, base_.cadena(), codigo, std::to_string(kPorCaja), h.fichero};
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int a_hija[2];
    int de_hija[2];
    ASSERT_EQ(pipe(a_hija), 0);
    ASSERT_EQ(pipe(de_hija), 0);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, a_hija[0], 0);
    posix_spawn_file_actions_adddup2(&acciones, de_hija[1], 1);
    posix_spawn_file_actions_addclose(&acciones, a_hija[1]);
    posix_spawn_file_actions_addclose(&acciones, de_hija[0]);
    ASSERT_EQ(posix_spawn(&h.pid, argv[0], &acciones, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&acciones);
    close(a_hija[0]);
    close(de_hija[1]);
    h.entrada = a_hija[1];
    h.salida = de_hija[0];
    char listo = 0;
    ASSERT_EQ(read(h.salida, &listo, 1), 1) << "till " << codigo << " did not start";
    hijas.push_back(h);
  }
  for (Hija& h : hijas) ASSERT_EQ(write(h.entrada, "1", 1), 1);
  for (Hija& h : hijas) {
    int estado = 0;
    waitpid(h.pid, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << h.carpeta;
    close(h.entrada);
    close(h.salida);
  }
  // Every ticket signed once, by one till's signer, with its identifier.
  std::map<int, std::string> firmados;  // number -> signed copy
  std::set<std::string> ids;
  for (Hija& h : hijas) {
    std::ifstream salida(h.fichero);
    std::string id;
    std::string huella;
    int cuantos = 0;
    while (salida >> id >> huella) {
      ++cuantos;
      EXPECT_NE(huella, "-") << id << "\n" << LogDe(h.carpeta);
      EXPECT_TRUE(ids.insert(id).second) << id << " closed twice";
    }
    EXPECT_EQ(cuantos, kPorCaja);
    for (const fs::directory_entry& e : fs::directory_iterator(h.carpeta + "/XmlCertificados")) {
      const std::string nombre = e.path().filename().string();
      if (nombre.size() != 19 || e.path().extension() != ".xml") continue;
      const int numero = std::stoi(nombre.substr(2, 13));
      EXPECT_TRUE(firmados.emplace(numero, LeerTodo(e.path().string())).second)
          << nombre << " signed by both tills";
    }
  }
  if (HasFailure()) {
    for (Hija& h : hijas) ADD_FAILURE() << h.carpeta << "\n" << LogDe(h.carpeta);
  }
  ASSERT_EQ(firmados.size(), static_cast<size_t>(2 * kPorCaja));
  // One chain: each names the one recorded just before it, none is named twice.
  for (const auto& [numero, firmado] : firmados) {
    const Anterior a = AnteriorDe(firmado);
    if (numero == 1) {
      EXPECT_EQ(a.numero, "");
      continue;
    }
    EXPECT_EQ(a.numero, std::to_string(numero - 1)) << numero;
    EXPECT_EQ(a.firma, Firma("TA" + RellenaCeros13(std::to_string(numero - 1))).substr(0, 100));
  }
  EXPECT_FALSE(LeeBloqueoSerie(base_.p(), "A").bloqueada);
}

}  // namespace

namespace {

// The signing stand-in judges as the tax authority does: each document,
// handed in turn to one signer, is signed or refused (no signed copy, no
// row, the reason in "rechazados") by the published schema and by the
// documents it signed before.
TEST_F(CierreFiscalTest, TheSignerRefusesWhatTheAuthorityRefuses) {
  auto caja = Caja("1");
  ReiniciaFirmador(caja->p());
  const std::string durlix = caja->Durlix();
  // The day the signer receives them on: the tickets' own.
  EscribirTodo(durlix + "/hoy.txt", "15-12-2026\n");
  // A ticket of one line of 1,50 issued that day at `hora`.
  const auto ticket = [](const std::string& numero, const std::string& hora) {
    DocumentoTicketBai d;
    d.NifEmisor = "B95123456";
    d.NombreEmisor = "Bar";
    d.Serie = "TA";
    d.Numero = numero;
    d.Fecha = "15-12-2026";
    d.Hora = hora;
    d.Descripcion = "TA" + numero;
    d.Detalles.push_back({"Cafe", 1, 1.36363636, 1.5});
    d.ImporteTotalFactura = 1.5;
    d.DesgloseIva.push_back({1.36, 10, 0.14});
    d.Software = {"TBAIGI", "A00000000", "ZOV"};
    return d;
  };
  const auto encadena = [&](DocumentoTicketBai d, const std::string& firma) {
    d.Anterior = AnteriorTicketBai{0, "TA", "1", "15-12-2026", firma};
    return d;
  };
  // Its line and its breakdown negated with its total.
  const auto negativo = [](DocumentoTicketBai d) {
    d.Detalles[0] = {"Cafe", 1, -1.36363636, -1.5};
    d.ImporteTotalFactura = -1.5;
    d.DesgloseIva[0] = {-1.36, 10, -0.14};
    return d;
  };
  const auto rectifica = [&](DocumentoTicketBai d, const std::string& codigo,
                             const std::string& numero) {
    d = negativo(d);
    d.Rectificada = RectificadaTicketBai{codigo, "I", "TA", numero, "15-12-2026"};
    return d;
  };
  // Hands `d` over as `id`; the reason of its refusal, "" when signed.
  const auto juzga = [&](const std::string& id, const DocumentoTicketBai& d) {
    EscribirTodo(durlix + "/input/" + id + ".xml", EscribeXmlTicketBai(d));
    std::string motivo;
    bool juzgado = false;
    for (int i = 0; i < 400 && !juzgado; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      motivo = LeerTodo(durlix + "/rechazados/" + id + ".txt");
      juzgado = !motivo.empty() || fs::exists(durlix + "/output/" + id + ".xml");
    }
    EXPECT_TRUE(juzgado) << id;
    while (!motivo.empty() && motivo.back() == '\n') motivo.pop_back();
    fs::remove(durlix + "/output/" + id + ".xml");
    fs::remove(durlix + "/rechazados/" + id + ".txt");
    return motivo;
  };

  ASSERT_EQ(juzga("TA0000000000001", ticket("1", "10:00:05")), "");
  const std::string firma = Firma("TA0000000000001");
  ASSERT_EQ(firma.size(), 256u);
  DocumentoTicketBai sin_destinatario = ticket("1", "10:01:00");
  sin_destinatario.Serie = "FA";
  sin_destinatario.Simplificada = false;
  DocumentoTicketBai nif_tecleado = encadena(ticket("2", "10:01:00"), firma);
  nif_tecleado.Destinatario = DestinatarioTicketBai{"12345678Z", "Ana", "", ""};
  DocumentoTicketBai largo = nif_tecleado;
  largo.Destinatario->Nombre = std::string(121, 'n');
  const struct {
    const char* caso;
    std::string id;
    DocumentoTicketBai documento;
    std::string motivo;  // its start; "" when signed
  } casos[] = {
      {"a name the schema cannot take", "TA0000000000002", largo,
       "Documento que el esquema no admite: "},
      {"issued before the one it is chained to", "TA0000000000002",
       encadena(ticket("2", "10:00:04"), firma),
       "Factura TA/2 expedida antes que la anterior TA/1"},
      {"chained under another signature", "TA0000000000002",
       encadena(ticket("2", "10:01:00"), std::string(100, 'f')),
       "Factura TA/2 encadenada a TA/1 con otra firma"},
      {"chained to one never signed", "TA0000000000002",
       [&] {
         DocumentoTicketBai d = encadena(ticket("2", "10:01:00"), firma);
         d.Anterior->Numero = "7";
         return d;
       }(),
       "Factura TA/2 encadenada a TA/7, que no fue declarada"},
      {"a full invoice without its recipient", "FA0000000000001", sin_destinatario,
       "Factura completa FA/1 sin destinatario"},
      {"a negative total that corrects nothing", "TA0000000000002",
       negativo(encadena(ticket("2", "10:01:00"), firma)),
       "Factura TA/2 de importe negativo que no es rectificativa"},
      {"correcting one never signed", "TA0000000000002",
       rectifica(encadena(ticket("2", "10:01:00"), firma), "R5", "9"),
       "Factura rectificativa TA/2 de TA/9, que no fue declarada"},
      {"a full invoice's code for a ticket", "TA0000000000002",
       rectifica(encadena(ticket("2", "10:01:00"), firma), "R1", "1"),
       "Factura rectificativa TA/2 con código R1 de una factura simplificada"},
      {"another document's number", "TA0000000000009", ticket("1", "10:02:00"),
       "Factura TA/1 ya declarada como TA0000000000001"},
      {"the rectifying ticket of the first", "TA0000000000002",
       rectifica(encadena(ticket("2", "10:01:00"), firma), "R5", "1"), ""},
      {"a fork of the chain", "TA0000000000003", encadena(ticket("3", "10:02:00"), firma),
       "Factura TA/3 encadenada a TA/1 como ya lo está TA0000000000002"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string motivo = juzga(c.id, c.documento);
    if (c.motivo.empty()) {
      EXPECT_EQ(motivo, "");
    } else {
      EXPECT_EQ(motivo.rfind(c.motivo, 0), 0u) << motivo;
    }
  }
  // Chained to the last, to a recipient with a NIF typed with a dash.
  DocumentoTicketBai tercero = nif_tecleado;
  tercero.Numero = "3";
  tercero.Destinatario->Dni = "12345678-z";
  tercero.Anterior = AnteriorTicketBai{0, "TA", "2", "15-12-2026", Firma("TA0000000000002")};
  EXPECT_EQ(juzga("TA0000000000003", tercero), "");
  // Handed again once signed: its copy again, no second row.
  EXPECT_EQ(juzga("TA0000000000001", ticket("1", "10:00:05")), "");
  EXPECT_EQ(base_.Cuenta("SELECT Id FROM FCertificadaDocumento"), 3);
}

// The signing stand-in started by hand in the till's signer folder, with
// the stand-in's options before its arguments.
void ArrancaFirmador(CajaEnVivo& caja, const std::vector<std::string>& opciones) {
  std::vector<std::string> orden = {caja.Durlix() + "/Durlix.exe"};
  orden.insert(orden.end(), opciones.begin(), opciones.end());
  for (const char* a : {"LOCAL", "ZUPBASE", "False"}) orden.emplace_back(a);
  fs::remove_all(caja.Durlix() + "/input");
  caja.p().Procesos().Start(orden, caja.Durlix());
  // It makes its input folder once it runs.
  for (int i = 0; i < 500 && !fs::exists(caja.Durlix() + "/input"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The message list's entries that are `texto`.
int64_t VecesEnLista(Programa& p, const std::string& texto) {
  const platform::ListBox& lista = p.Parte<VentanaPrincipal>().Frm().List1;
  int64_t veces = 0;
  for (int32_t i = 0; i < lista.ListCount(); ++i) veces += lista.List(i) == texto ? 1 : 0;
  return veces;
}

constexpr char kMotivoPedido[] = "Documento rechazado a petición (--rechaza)";

// A document the signer refuses is said once and taken out of the chain:
// its sale stays as recorded, the ones after it are declared, chained to
// the last one signed, and it is never handed over again.
TEST_F(CierreFiscalTest, ARefusedDocumentIsSaidOnceAndTheNextOnesChainToTheLastSigned) {
  auto caja = Caja("1");
  ArrancaFirmador(*caja, {"--rechaza", "TA0000000000002"});
  Programa& p = caja->p();
  ASSERT_EQ(caja->Cierra(), "TA0000000000001");
  ASSERT_EQ(caja->Cierra(), "TA0000000000002");
  EXPECT_TRUE(p.Parte<EstadoQrTicketBai>().HuellaTicketBai.empty());
  const std::string texto = TextoRechazoFirma("TA0000000000002", kMotivoPedido);
  EXPECT_EQ(texto, "Documento TA0000000000002 rechazado por el programa de firma: " +
                       std::string(kMotivoPedido));
  EXPECT_EQ(VecesLog(*caja, texto), 1);
  // A refusal is an answer: no wait ran out, nothing is promised.
  EXPECT_EQ(VecesLog(*caja, "Intentamos arrancar durlix.exe"), 0);
  EXPECT_EQ(VecesLog(*caja,
                     "Documento TA0000000000002 sin identificador fiscal: se imprime sin "
                     "él y se enviará de nuevo"),
            0);
  for (const char* id : {"TA0000000000003", "TA0000000000004"}) {
    ASSERT_EQ(caja->Cierra(), id);
    EXPECT_FALSE(p.Parte<EstadoQrTicketBai>().HuellaTicketBai.empty()) << id;
  }
  EXPECT_EQ(VecesLog(*caja, "Hay un Doc sin firmar, lo intento firmar TA0000000000002"), 0);
  EXPECT_EQ(VecesLog(*caja, texto), 1);
  // The chain the authority took: 1, 3, 4.
  const Anterior tercero = AnteriorDe(Archivado(*caja, "TA0000000000003"));
  EXPECT_EQ(tercero.numero, "1");
  EXPECT_EQ(tercero.firma, Firma("TA0000000000001").substr(0, 100));
  EXPECT_EQ(AnteriorDe(Archivado(*caja, "TA0000000000004")).numero, "3");
  EXPECT_EQ(base_.Cuenta("SELECT Id FROM FCertificadaDocumento WHERE Doc = 'TA0000000000002'"), 0);
  EXPECT_EQ(RechazoDocumento(base_.p(), "TA0000000000002"), kMotivoPedido);
  EXPECT_EQ(DocumentosRechazadosDia(base_.p()), std::vector<std::string>{"TA0000000000002"});
  EXPECT_EQ(base_.Filas("SELECT Documento, Importe FROM VentasSinZeta WHERE Documento = "
                        "'TA0000000000002'"),
            "TA0000000000002|1.5\n");
  // The answer's files are archived; the signer's folder is empty of them.
  const std::string archivo = p.CarpetaPrograma() + "/XmlCertificados/rechazados/";
  EXPECT_EQ(LeerTodo(archivo + "TA0000000000002.txt"), std::string(kMotivoPedido) + "\n");
  EXPECT_TRUE(fs::exists(archivo + "TA0000000000002.xml"));
  EXPECT_TRUE(RechazosFirmadorPendientes(p).empty());
  // On the screen once, however often the cycle looks; the notice waits
  // for the waiter's key.
  std::vector<std::string> mostrados;
  p.Pantalla().user().Whenever("FrmMensaje", [&](platform::Form& f) {
    auto& m = static_cast<FrmMensaje&>(f);
    mostrados.push_back(m.LblMensaje.Caption());
    m.loop().RunFor(60000);
    EXPECT_TRUE(m.IsModal()) << "the notice closed itself";
    m.Command1.Click();
  });
  MuestraRechazosFirma(p);
  MuestraRechazosFirma(p);
  EXPECT_EQ(mostrados, std::vector<std::string>{texto});
  p.Pantalla().user().Clear();
  EXPECT_EQ(VecesEnLista(p, texto), 1);
  EXPECT_TRUE(p.Parte<RespuestasFirmador>().por_mostrar.empty());
  // A start-up hands nothing of it again.
  DeclaraPendientesArranque(p);
  EXPECT_EQ(VecesLog(*caja, "Hay un Doc sin firmar, lo intento firmar TA0000000000002"), 0);
  EXPECT_EQ(VecesLog(*caja, texto), 1);
  EXPECT_EQ(DocumentosSinFirmarSerie(base_.p(), "A"), std::vector<std::string>{});
}

// The refusal is shown once nothing else holds the screen: not over a
// question of the message dialog that let the cycle run, nor while a road
// of the screen is printing.
TEST_F(CierreFiscalTest, ARefusalIsShownOnceTheScreenIsFree) {
  Programa& p = base_.p();
  std::vector<std::string>& por_mostrar = p.Parte<RespuestasFirmador>().por_mostrar;
  por_mostrar = {"Documento TA0000000000002 rechazado por el programa de firma: motivo"};
  std::vector<std::string> mostrados;
  size_t durante = 0;
  p.Pantalla().user().Whenever("FrmMensaje", [&](platform::Form& f) {
    auto& m = static_cast<FrmMensaje&>(f);
    mostrados.push_back(m.LblMensaje.Caption());
    if (m.LblMensaje.Caption() == "¿Seguro?") {
      MuestraRechazosFirma(p);
      durante = por_mostrar.size();
    }
    m.Command1.Click();
  });
  EXPECT_TRUE(PreguntaSiNo(p, "¿Seguro?"));
  EXPECT_EQ(durante, 1u);
  {
    ImpresionEnCurso imprimiendo(p.Parte<Ejecucion>());
    MuestraRechazosFirma(p);
  }
  EXPECT_EQ(mostrados, std::vector<std::string>{"¿Seguro?"});
  MuestraRechazosFirma(p);
  MuestraRechazosFirma(p);
  EXPECT_EQ(
      mostrados,
      (std::vector<std::string>{
          "¿Seguro?", "Documento TA0000000000002 rechazado por el programa de firma: motivo"}));
  EXPECT_TRUE(por_mostrar.empty());
}

// A document the signer did not answer in time holds its series back;
// once the answer comes (a signature or a refusal) the station's cycle
// hands over what it held back, with no other sale or start.
TEST_F(CierreFiscalTest, WhatALateAnswerHeldBackIsHandedOverAsSoonAsItComes) {
  auto caja = Caja("1");
  Programa& p = caja->p();
  caja->ModoFirmador("mudo");
  ArrancaFirmador(*caja, {});
  const std::string entrada = caja->Durlix() + "/input/";
  const struct {
    const char* caso;
    bool rechazado;
    std::string anterior;  // what the held-back one is chained to
  } casos[] = {{"signed late", false, "1"}, {"refused late", true, "2"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    caja->ModoFirmador("mudo");
    const std::string primero = caja->Cierra();
    const std::string segundo = caja->Cierra();
    ASSERT_FALSE(segundo.empty());
    EXPECT_FALSE(DocumentoFirmado(base_.p(), primero));
    EXPECT_FALSE(fs::exists(entrada + segundo + ".xml"));
    EXPECT_EQ(p.Parte<RespuestasFirmador>().retenidas,
              (std::map<std::string, std::string>{{"A", primero}}));
    // No answer yet: the cycle hands nothing over.
    AtiendeRespuestasFirmador(p);
    EXPECT_FALSE(fs::exists(entrada + segundo + ".xml"));
    if (c.rechazado) {
      // The signer's refusal, as it leaves one.
      fs::create_directories(caja->Durlix() + "/rechazados");
      fs::rename(entrada + primero + ".xml", caja->Durlix() + "/rechazados/" + primero + ".xml");
      EscribirTodo(caja->Durlix() + "/rechazados/" + primero + ".txt", "Fecha err\xC3\xB3nea\n");
    }
    caja->ModoFirmador("normal");
    if (!c.rechazado) {
      for (int i = 0; i < 500 && !DocumentoFirmado(base_.p(), primero); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ASSERT_TRUE(DocumentoFirmado(base_.p(), primero));
    }
    AtiendeRespuestasFirmador(p);
    EXPECT_TRUE(DocumentoFirmado(base_.p(), segundo));
    EXPECT_EQ(AnteriorDe(Archivado(*caja, segundo)).numero, c.anterior);
    EXPECT_EQ(VecesLog(*caja, "Respuesta del programa de firma a " + primero +
                                  ": se envia lo que esperaba"),
              1);
    EXPECT_TRUE(p.Parte<RespuestasFirmador>().retenidas.empty());
    EXPECT_EQ(VecesLog(*caja, TextoRechazoFirma(primero, "Fecha err\xC3\xB3nea")),
              c.rechazado ? 1 : 0);
    EXPECT_FALSE(LeeBloqueoSerie(base_.p(), "A").bloqueada);
    // Nothing waits: the next cycle hands nothing over.
    AtiendeRespuestasFirmador(p);
    EXPECT_EQ(VecesLog(*caja, "Respuesta del programa de firma a " + primero +
                                  ": se envia lo que esperaba"),
              1);
  }
}

// A signer answering with an empty signature leaves the document unsigned:
// it is handed again at the next closing, said once, and signed in its row.
TEST_F(CierreFiscalTest, AnEmptySignatureIsHandedOverAgainAndSaidOnce) {
  auto caja = Caja("1");
  caja->ModoFirmador("vacia 1");
  ReiniciaFirmador(caja->p());
  ASSERT_EQ(caja->Cierra(), "TA0000000000001");
  EXPECT_FALSE(DocumentoFirmado(base_.p(), "TA0000000000001"));
  EXPECT_FALSE(DocumentoDeclarado(base_.p(), "TA0000000000001"));
  EXPECT_TRUE(FirmaIlegibleDeclarada(base_.p(), "TA0000000000001"));
  EXPECT_EQ(DameHuellaUrlDocumento(base_.p(), "TA0000000000001"), "");
  ASSERT_EQ(caja->Cierra(), "TA0000000000002");
  for (const char* id : {"TA0000000000001", "TA0000000000002"}) {
    EXPECT_EQ(Firma(id).size(), 256u) << id;
    EXPECT_EQ(
        base_.Cuenta(std::string("SELECT Id FROM FCertificadaDocumento WHERE Doc = '") + id + "'"),
        1);
  }
  EXPECT_EQ(AnteriorDe(Archivado(*caja, "TA0000000000002")).firma,
            Firma("TA0000000000001").substr(0, 100));
  EXPECT_EQ(VecesLog(*caja,
                     "Documento TA0000000000001 firmado sin firma legible: se envía de nuevo al "
                     "programa de firma"),
            1);
}

}  // namespace
