#ifndef ZOV_DEVICES_FRM_XML_H_
#define ZOV_DEVICES_FRM_XML_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;

// The cash recycler's XML reply reader, which the reply reader opens
// modally with CajonXmlFichero and CajonXmlConsulta set and which leaves
// the result in CajonXmlImporte (respuesta_xml_cajon.h). It needs no user
// action: its load sets the result to 0 and, 20 ms later, it reads the
// reply of that kind, shows the path (Text1), the document's nodes (Tree)
// and the text the walk built (Text2), stores the result and closes. An
// unknown kind or a reply it cannot read leaves -1 and closes all the same;
// so does a close before it stored a result (the program's end).
// Command1 is the levels load and Command2 the levels total, which closes
// the window.
inline constexpr char kFrmXml[] = "FrmXml";

class FrmXml final : public platform::Form {
 public:
  explicit FrmXml(Programa& p);

  platform::TextBox Text1{this, "Text1"};
  platform::ListBox Tree{this, "Tree"};
  platform::TextBox Text2{this, "Text2"};
  platform::CommandButton Command1{this, "Command1"};
  platform::CommandButton Command2{this, "Command2"};
  platform::TimerControl Timer1{this, "Timer1"};

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& Cancel) override;

 private:
  void Carga(const std::string& consulta);
  void SumaNiveles();

  Programa& p_;
  double resultado_ = 0;
  bool guardado_ = false;
};

#endif  // ZOV_DEVICES_FRM_XML_H_
