// The undoing of a sale the pinpad cancelled, under certified invoicing:
// the cancelling document is a rectifying invoice of its till's rectifying
// series, chained and signed like any recorded ticket, by the signing
// program's stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devices/deshace_cobro.h"
#include "devices/documentos_tratados.h"
#include "devices/instalacion.h"
#include "fiscal/caja_en_vivo.h"
#include "fiscal/concatena_serie.h"
#include "fiscal/fiscal_prueba.h"
#include "fiscal/qr_ticketbai.h"
#include "station/instalacion.h"
#include "ticketprinter/instalacion.h"

namespace {

namespace fs = std::filesystem;

constexpr char kVenta[] = "TA0000000000001";
constexpr char kAnulacion[] = "TAR000000000001";
constexpr char kResultado[] = "C:\\estrix\\T_RECEP\\VTA1.KO";

class DeshaceCobroFiscalTest : public ::testing::Test {
 protected:
  DeshaceCobroFiscalTest() {
    const std::string carpeta = base_.prueba().carpeta() + "/caja1";
    PreparaCarpetaCaja(base_.prueba().carpeta(), carpeta, ZOV_FIRMADOR);
    caja_ = std::make_unique<CajaEnVivo>(carpeta, base_.cadena(), "1");
    for (auto instala : {InstalaImpresoraTicket, InstalaEstacion, InstalaDispositivos}) {
      instala(p());
    }
    ReiniciaFirmador(p());
  }

  Programa& p() { return caja_->p(); }
  // A ticket of table 5 collected by card, signed; the pinpad then
  // cancelled its payment.
  void VentaCancelada() {
    ASSERT_EQ(caja_->Cierra(), kVenta);
    ASSERT_TRUE(DocumentoFirmado(base_.p(), kVenta));
    base_.Ejecuta("UPDATE VentasSinZeta SET Mesa = '5', FormaPago = 'TAR' WHERE Documento = ?",
                  {kVenta});
    base_.Ejecuta("INSERT INTO DefMesas (nMesa, MesaAbierta, Impreso) VALUES (5, 0, 0)");
    base_.Ejecuta(
        "INSERT INTO Cobros (NDocumento, FormaCobro, ImporteCobrado, ImporteDebido, Ncaja) "
        "VALUES (?, 'TAR', 1.5, 0, 1)",
        {kVenta});
    AnotaDocumentoTratado(p(), "TA1");
    const std::string resultado = p().Rutas().ToHost(kResultado);
    fs::create_directories(fs::path(resultado).parent_path());
    EscribirTodo(resultado, "x\r\ny\r\n");
  }
  std::string Contador(const std::string& codigo) {
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?", {codigo});
    return rs.Eof() ? "" : rs["Numero"].AsText();
  }
  std::vector<std::string> Documentos() {
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "SELECT Documento FROM VentasSinZeta ORDER BY Documento");
    std::vector<std::string> v;
    for (; !rs.Eof(); rs.MoveNext()) v.push_back(rs["Documento"].AsText());
    return v;
  }
  // The signed copy the signing program left for a document.
  std::string Firmado(const std::string& id) {
    return LeerTodo(p().CarpetaPrograma() + "/XmlCertificados/" + id + ".xml");
  }

  FiscalPrueba base_;
  std::unique_ptr<CajaEnVivo> caja_;
};

std::string Entre(const std::string& texto, const std::string& etiqueta) {
  const std::string abre = "<" + etiqueta + ">";
  const size_t i = texto.find(abre);
  if (i == std::string::npos) return "";
  const size_t j = texto.find("</" + etiqueta + ">", i);
  return texto.substr(i + abre.size(), j - i - abre.size());
}

TEST_F(DeshaceCobroFiscalTest, TheCancellingDocumentIsChainedToTheSaleAndSigned) {
  VentaCancelada();
  DeshaceCobroCancelado(p(), "TA1", kResultado, {});
  EXPECT_EQ(Documentos(), (std::vector<std::string>{kVenta, kAnulacion}));
  EXPECT_EQ(base_.Documentos(), (std::vector<std::string>{kVenta, kAnulacion}));
  ASSERT_TRUE(DocumentoFirmado(base_.p(), kAnulacion));
  // Numbered in the series of its own, the sales' counter untouched; its
  // header says so, and its chain is its till's.
  EXPECT_EQ(Contador("TAR"), "1");
  EXPECT_EQ(Contador("TA"), "1");
  EXPECT_EQ(base_.Cuenta("SELECT Documento FROM VentasSinZeta WHERE Serie = 'AR' AND Numero = 1 "
                         "AND DocumentoAnula = 'TA0000000000001'"),
            1);
  EXPECT_EQ(base_.Cuenta("SELECT Id FROM FCertificadaConcatena WHERE Serie = 'A'"), 2);
  // The signed cancelling document is a rectifying invoice of TAR that
  // names the sale it corrects by its own series, TA, and the sale as the
  // one before it in the chain, and carries the sale's amount negated.
  const std::string firmado = Firmado(kAnulacion);
  EXPECT_EQ(Entre(firmado, "SerieFactura"), "TAR") << firmado;
  EXPECT_EQ(Entre(firmado, "NumFactura"), "1") << firmado;
  const std::string corregida = Entre(firmado, "IDFacturaRectificadaSustituida");
  EXPECT_EQ(Entre(corregida, "SerieFactura"), "TA") << firmado;
  EXPECT_EQ(Entre(corregida, "NumFactura"), "1") << firmado;
  EXPECT_EQ(Entre(firmado, "SerieFacturaAnterior"), "TA") << firmado;
  EXPECT_EQ(Entre(firmado, "NumFacturaAnterior"), "1");
  EXPECT_NE(Entre(firmado, "SignatureValueFirmaFacturaAnterior"), "");
  EXPECT_EQ(Entre(firmado, "ImporteTotalFactura"), "-1.50") << firmado;
  EXPECT_FALSE(p().Parte<EstadoQrTicketBai>().HuellaTicketBai.empty());
  EXPECT_FALSE(LeeBloqueoSerie(base_.p(), "A").bloqueada);
  EXPECT_FALSE(EstaDocumentoTratado(p(), "TA1"));
}

TEST_F(DeshaceCobroFiscalTest, ACancellingDocumentThatCannotBeChainedIsNotRecorded) {
  VentaCancelada();
  // The chain's table gone: the chain row cannot be written.
  base_.Ejecuta("DROP TABLE FCertificadaConcatena");
  EXPECT_ANY_THROW(DeshaceCobroCancelado(p(), "TA1", kResultado, {}));
  EXPECT_EQ(Documentos(), std::vector<std::string>{kVenta});
  EXPECT_EQ(base_.Cuenta("SELECT NMESA FROM mesas"), 0);
  platform::Recordset contador = DE(base_.p()).Connection1().Execute(
      "SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'");
  ASSERT_FALSE(contador.Eof());
  EXPECT_EQ(contador["Numero"].AsText(), "1");
  EXPECT_EQ(Contador("TAR"), "");
  EXPECT_TRUE(EstaDocumentoTratado(p(), "TA1"));
  EXPECT_TRUE(fs::exists(p().Rutas().ToHost(kResultado)));
}

}  // namespace
