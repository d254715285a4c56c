// The main window. Built entirely in code; it owns everything the user sees.
#pragma once
#include "zemin/kontrol.h"

class TAnaForm : public zemin::TForm {
 public:
  explicit TAnaForm(zemin::TComponent* AOwner);
  ~TAnaForm() override;

 protected:
  void DoClose(zemin::TCloseAction& AAction) override;
};
