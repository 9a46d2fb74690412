// The agent's certificate identifiers among the request's variables.
#pragma once

#include <string>

struct CertInfo {
    std::string issuer;         // SA_ISR
    std::string serialNumber;   // SA_SN
    std::string requestNumber;  // SA_RN
};

// Names match without regard to case; a later variable overwrites an earlier one.
void GetCertInfo(char** vars, CertInfo& info);
