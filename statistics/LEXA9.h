// The specialist-table chooser of the statistics screen: picks the specialist word table whose memory
// states are recounted. Modeless and without owner; it hides rather than unloads and keeps its list.
#pragma once

#include "conditions/SpecialistTableChooser.h"

class LEXA9 : public SpecialistTableChooser {
    Q_OBJECT
public:
    LEXA9();

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click() override;
    void Command2_Click() override;

private:
    void recountChosenTable();
};
