// A beer collected in cash at the till of the real program under certified
// invoicing, with the signing and QR stand-ins running, on each kind of
// ticket printer besides the raw queue: a port, an OPOS agent and a page
// printer. Each prints the sale's fiscal identifier (on the port and in the
// OPOS job on one row, as the signer gave it), and its QR, read as a phone
// reads it from the port's raster, the OPOS job's picture or the rendered
// page, is the document's own verification address.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/qr_ticket_real.h"
#include "platform/settings_store.h"
#include "ticketprinter/lector_escpos.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// What a printer kind left on paper for one document: whether its text
// holds the identifier's own piece, and the QRs read on it.
struct HojaImpresa {
  bool con_huella = false;
  // The whole identifier on a row of its own.
  bool una_fila = true;
  std::vector<std::string> qrs;
  std::string texto;  // for a failure's message
};

struct ClaseImpresora {
  const char* nombre;
  const char* impresora;  // the till's ticket printer
  HojaImpresa (*lee)(InstalacionReal&, const DocumentoDeclarado&);
};

std::string PuertoDe(const InstalacionReal& inst) { return inst.carpeta() + "/com1.bin"; }

HojaImpresa LeePuerto(InstalacionReal& inst, const DocumentoDeclarado& d) {
  HojaImpresa i;
  i.texto = LeerTodo(PuertoDe(inst));
  const size_t donde = i.texto.find(PiezaDeHuella(d.huella));
  i.con_huella = donde != std::string::npos && i.texto.find("TBAI-") != std::string::npos;
  i.una_fila = LeeTrabajoEscPos(i.texto).find("\n" + d.huella + "\n") != std::string::npos;
  if (donde != std::string::npos) {
    const std::string qr = QrDeTrabajo(i.texto, donde, inst.carpeta());
    if (!qr.empty()) i.qrs.push_back(qr);
  }
  return i;
}

// The OPOS job handed over for the document (the agent's folder is the
// root of drive C:), and the picture file its picture element names.
HojaImpresa LeeOpos(InstalacionReal& inst, const DocumentoDeclarado& d) {
  HojaImpresa i;
  for (const auto& e : fs::recursive_directory_iterator(inst.carpeta())) {
    const std::string nombre = e.path().filename().string();
    if (nombre.rfind("Ticket_opos_", 0) != 0) continue;
    const std::string job = LeerTodo(e.path().string());
    if (job.find(PiezaDeHuella(d.huella)) == std::string::npos) continue;
    i.texto = job;
    i.con_huella = job.find("TBAI-") != std::string::npos;
    i.una_fila = job.find("#" + d.huella + "\r\n") != std::string::npos;
  }
  const std::string foto = "\\qr\\tbai\\opos\\" + d.documento + ".bmp";
  if (i.texto.find(foto) == std::string::npos) return i;
  for (const auto& e : fs::recursive_directory_iterator(inst.carpeta())) {
    if (e.path().filename() == d.documento + ".bmp") i.qrs = LeeQrs(e.path().string());
  }
  return i;
}

// The page printer's documents (one PDF each) that name the document's
// number row, and what they hold.
HojaImpresa LeePagina(InstalacionReal& inst, const DocumentoDeclarado& d) {
  HojaImpresa i;
  const std::string pieza = PiezaDeHuella(d.huella);
  for (const fs::path& pdf : Comandas(inst, "FACTURAS")) {
    const std::string texto = TextoPdf(pdf);
    i.texto += texto;
    if (texto.find(pieza) == std::string::npos) continue;
    i.con_huella = true;
    for (std::string& q : QrsDePdf(pdf, inst.carpeta())) i.qrs.push_back(q);
  }
  return i;
}

TEST(QrImpresoras, OnAPortOposAndPagePrinterTheTicketCarriesItsIdentifierAndReadableQr) {
  const ClaseImpresora clases[] = {
      {"puerto", "COM1", LeePuerto},
      {"opos", "TICKET OPOS", LeeOpos},
      {"pagina", "FACTURAS", LeePagina},
  };
  for (const ClaseImpresora& clase : clases) {
    SCOPED_TRACE(clase.nombre);
    InstalacionReal inst;
    ParametroLocal(inst, "MESA_DEFECTO", "14");
    inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
    ParametroLocal(inst, "PUERTOTICKET", clase.impresora);
    EscribirTodo(PuertoDe(inst), "");
    platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
        ->Save(kAplicacionAjustes, "Puertos", "COM1", PuertoDe(inst));
    ProcesoHijo firmador = CertificacionReal(inst);
    PuertaWeb web(inst);
    ASSERT_TRUE(web.Escucha());
    MesaConCana(web);
    CobraPorLaPuerta(web, "CmdContado");
    std::vector<DocumentoDeclarado> declarados;
    ASSERT_TRUE(EsperaHasta(
        [&] {
          declarados = DocumentosDeclarados(inst);
          return declarados.size() == 1 && declarados[0].huella.rfind("TBAI-", 0) == 0 &&
                 !declarados[0].url.empty();
        },
        seconds(60)))
        << inst.Sql("SELECT Documento FROM VentasSinZeta") << RegistroTexto(inst);
    const DocumentoDeclarado& d = declarados[0];
    HojaImpresa impreso;
    EXPECT_TRUE(EsperaHasta(
        [&] {
          impreso = clase.lee(inst, d);
          return impreso.con_huella && !impreso.qrs.empty();
        },
        seconds(20)))
        << d.documento << " " << d.huella << "\n"
        << impreso.texto << RegistroTexto(inst);
    EXPECT_EQ(impreso.qrs, std::vector<std::string>{d.url}) << impreso.texto;
    EXPECT_TRUE(impreso.una_fila) << d.huella << "\n" << impreso.texto;
    for (const std::string& l : inst.Log()) {
      EXPECT_EQ(l.find("fallo imprimeQR"), std::string::npos) << l;
    }
    ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
    web.programa().Espera(30);
  }
}

}  // namespace
