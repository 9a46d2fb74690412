// Reports through the analysis functions of a context without a document.
kova_report('Sample.prototype.check', 'first argument', 2);
kova_decision_push_evidence(7, 'evidence', 0, true);
kova_report('0 a debug line, logged instead of reported');
