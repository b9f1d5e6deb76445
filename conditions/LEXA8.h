// The specialist-table chooser of the conditions screen: picks which specialist word table the course
// 専門 uses, and hides rather than unloads so that it keeps its list.
#pragma once

#include "conditions/SpecialistTableChooser.h"

class LEXA8 : public SpecialistTableChooser {
    Q_OBJECT
public:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click() override;
    void Command2_Click() override;

private:
    void cancelChoice();
};
