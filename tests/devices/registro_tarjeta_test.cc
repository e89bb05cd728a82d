/*
 * Follows a card payment from the request file written for the pinpad to the record of the
 * terminal's reply, and tries the cash drawer of another computer. RegistraResultadoTarjeta splits
 * the reply into EstadoTarjeta, returns OK or FALLO and, for an accepted card, writes the rows and
 * a log line. TextoFalloTarjeta reads the fields left there, so it speaks of the last reply
 * registered.
 */
#include "devices/registro_tarjeta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/cajon_opos.h"
#include "devices/cobro_tarjeta.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/tarjeta_prueba.h"

namespace {

class RegistroTarjetaTest : public TarjetaTest {
 protected:
  // The parameter firma fills field 17, counted from 0, which holds the verification mode; field
  // 12 stays N.
  std::string Respuesta(const std::string& campo0, const std::string& firma) {
    return campo0 + "#V#FUC1#T1#15/12/26#1030#A#0#AUT1#OP2#2560#4548123412341234#N#OK#C#ARC1#C#" +
           firma + "#HCP1#A000#VISA #CR";
  }
  const std::string kPeticion = "127.0.0.1#8888#V#74200018#2560#TA123#T1#BAR#MADRID";
};

TEST_F(RegistroTarjetaTest, TheVerificationModeIsCodedAndTheCardMasked) {
  struct Caso {
    const char* modo;
    const char* firma;
  };
  // P becomes 0 and F becomes 1, with blanks around the letter ignored; an empty mode or an
  // asterisk becomes 2.
  for (const Caso& c : {Caso{"P", "0"}, Caso{" F ", "1"}, Caso{"", "2"}, Caso{"*", "2"}}) {
    SCOPED_TRACE(c.modo);
    Sql("DELETE FROM TARJETA_VENTAS");
    EXPECT_EQ(RegistraResultadoTarjeta(p(), Respuesta("000 OK", c.modo), kPeticion), "OK");
    EXPECT_EQ(Columna("SELECT Firma FROM TARJETA_VENTAS", "Firma"),
              std::vector<std::string>{c.firma});
    // The code also replaces the letter in the shared state, in the same field from which the
    // receipt takes the mode.
    EXPECT_EQ(p().Parte<EstadoTarjeta>().RespuestaTarjeta[17], c.firma);
  }
  EXPECT_EQ(Columna("SELECT doc FROM TARJETA_VENTAS", "doc"),
            std::vector<std::string>{"TA0000000000123"});
  EXPECT_EQ(Columna("SELECT NTarjeta FROM TARJETA_VENTAS", "NTarjeta"),
            std::vector<std::string>{"************1234"});
  EXPECT_EQ(DameTarjetaDocumento(p(), "TA123"), "************1234 VISA");
  EXPECT_EQ(DameTarjetaDocumento(p(), "TA9"), " Tarjeta mal registrada");
  const std::vector<std::string> log = prueba_.Log();
  // The card number is masked in the log too, and the label keeps its trailing blank.
  EXPECT_EQ(log.back(),
            "Pago Tarjeta TA123,15/12/26, 1030, V, BAR, MADRID, FUC1, ARC1, HCP1, A000, VISA , "
            "AUT1, OP2, 2560, ************1234, CR, 0, 2");
}

TEST_F(RegistroTarjetaTest, AnOtherNumberIsStoredUnchangedAndAnUnknownModeAsNoneNoted) {
  struct Caso {
    const char* modo;
    const char* firma;
  };
  // 3 is no letter to translate and passes as it is; X is stored as 2 and leaves a line in the
  // log.
  for (const Caso& c : {Caso{"3", "3"}, Caso{"X", "2"}}) {
    SCOPED_TRACE(c.modo);
    Sql("DELETE FROM TARJETA_VENTAS");
    EXPECT_EQ(RegistraResultadoTarjeta(p(), Respuesta("000 OK", c.modo), kPeticion), "OK");
    // The accepted card keeps its record.
    EXPECT_EQ(Columna("SELECT Firma FROM TARJETA_VENTAS", "Firma"),
              std::vector<std::string>{c.firma});
  }
  const std::vector<std::string> log = prueba_.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "Verificacion de tarjeta desconocida X"), log.end());
  // The loop empties TARJETA_VENTAS but not movimiento, so both accepted payments are still here,
  // in cents.
  EXPECT_EQ(Columna("SELECT importe FROM movimiento", "importe"),
            (std::vector<std::string>{"2560", "2560"}));
}

TEST_F(RegistroTarjetaTest, ARefusedResultRecordsNothingAndItsFailureTextRepeatsTheDigit) {
  EXPECT_EQ(RegistraResultadoTarjeta(p(), Respuesta("001 DENEGADA", "P"), kPeticion), "FALLO");
  EXPECT_TRUE(Columna("SELECT doc FROM TARJETA_VENTAS", "doc").empty());
  EXPECT_TRUE(Columna("SELECT importe FROM movimiento", "importe").empty());
  // The 1 appears twice, as the end of the code 001 and again at the head of the text.
  EXPECT_EQ(TextoFalloTarjeta(p()), "Codigo resultado 001 1 DENEGADA");
  p().Parte<EstadoTarjeta>().RespuestaTarjeta = {" 999 MAL "};
  EXPECT_EQ(TextoFalloTarjeta(p()), " Error en lectura 999 MAL");
  // Missing fields reach the caller.
  EXPECT_ANY_THROW(RegistraResultadoTarjeta(p(), "000 OK#V", kPeticion));
}

TEST_F(RegistroTarjetaTest, TheDocumentKey) {
  const struct {
    const char* codigo;
    const char* clave;
  } casos[] = {
      {"TA123", "TA0000000000123"},
      {"TA0000000000123", "TA0000000000123"},
      {"TA12345678901234", "TA2345678901234"},
      {"XT7", "XT0000000000007"},
      // A till without a series.
      {"T123", "T0000000000123"},
      {"T1", "T0000000000001"},
      {"T0000000000123", "T0000000000123"},
      {"F45", "F0000000000045"},
  };
  // The key is the leading letters and thirteen digits. 123 is filled with zeros on the left,
  // while the fourteen digits of 12345678901234 lose their first. A single letter keeps the
  // thirteen digits, so its key is one character shorter.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(ClaveDocumentoTarjeta(c.codigo), c.clave);
  }
}

TEST_F(RegistroTarjetaTest, PinpadRequestsByAmountAndSwitch) {
  EXPECT_TRUE(EnviaCobroPinpad(p(), "0,00", "TA1"));
  EXPECT_FALSE(Existe("C:\\estrix\\T_ENVIO\\VTA1.txt"));
  // An amount of zero writes no request, yet the document is noted as handled and the message is
  // shown.
  EXPECT_TRUE(EstaDocumentoTratado(p(), "TA1"));
  EXPECT_EQ(Mensajes().back(), "Enviando datos al pinpad...0,00");
  EXPECT_TRUE(EnviaCobroPinpad(p(), "-12,50", "TA2"));
  EXPECT_TRUE(EnviaCobroPinpad(p(), "3", "TA2"));
  // Two amounts for one document go into the same file, a line each in the order sent and in
  // cents: -12,50 gives -1250 and 3 gives 300.
  EXPECT_EQ(Lee("C:\\estrix\\T_ENVIO\\VTA2.txt"), "-1250\r\n300\r\n");
  const std::vector<std::string> log = prueba_.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "Pasamos importe negativo a la tarjeta. Raro raro"),
            log.end());
  p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = false;
  const size_t mensajes = Mensajes().size();
  // With card payment switched off the call still returns true, but leaves no file, no noted
  // document and no message.
  EXPECT_TRUE(EnviaCobroPinpad(p(), "5", "TA3"));
  EXPECT_FALSE(Existe("C:\\estrix\\T_ENVIO\\VTA3.txt"));
  EXPECT_FALSE(EstaDocumentoTratado(p(), "TA3"));
  EXPECT_EQ(Mensajes().size(), mensajes);
}

TEST_F(RegistroTarjetaTest, TheDrawerOnAnotherComputerThroughItsTriggerFiles) {
  EstadoCajonOpos& c = p().Parte<EstadoCajonOpos>();
  EXPECT_EQ(MiraCajon(p()), 0);
  c.CajonRemoto = true;
  c.CarpetaCajonRemoto = "C:\\remoto";
  // Writing any file creates the folder, which stands for the other computer's.
  Escribe("C:\\remoto\\x", "");
  AbreCajon(p());
  EXPECT_EQ(Lee("C:\\remoto\\Abreme.txt"), "Abrir\r\n");
  EXPECT_FALSE(std::filesystem::exists(prueba_.Fichero("abreme.txt")));
  // Without the state watch the state does not change.
  EXPECT_EQ(MiraCajon(p()), 0);
  p().Parte<AjustesDispositivos>().CajonControl = true;
  Escribe("C:\\remoto\\abierto.txt", "");
  // With the watch on, the state follows abierto.txt: 2 while it exists, 1 once it is gone.
  EXPECT_EQ(MiraCajon(p()), 2);
  std::filesystem::remove(Host("C:\\remoto\\abierto.txt"));
  EXPECT_EQ(MiraCajon(p()), 1);
  AbreCajon(p());
  // No abierto.txt exists now, so the 2 comes from AbreCajon itself, without another look at the
  // folder.
  EXPECT_EQ(c.ComoEstaElCajon, 2);
}

}  // namespace
