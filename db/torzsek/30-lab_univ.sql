-- Laboratory test catalogue (master data): the tests a lab request or a lab template can name,
-- grouped by csoport (1 chemistry and immunochemistry, 2 diabetes, 3 haemostasis, 4 hormones,
-- 5 tumour markers, 6 serology, 7 drug levels, 8 other, 9 urine).
-- SAMPLE DATA ONLY: a few common tests so that the templates and lab requests can be tried; a
-- practice loads the full catalogue from its own master-data dump.
CREATE TABLE lab_univ (
  idlab INT NOT NULL PRIMARY KEY,
  vizsgalat VARCHAR(50) NOT NULL,
  egyseg VARCHAR(20) NULL,
  csoport INT NOT NULL,
  KEY lab_univ_csoport (csoport, vizsgalat)
);

INSERT INTO lab_univ (idlab, vizsgalat, egyseg, csoport) VALUES
  (1, 'Nátrium', 'mmol/l', 1),
  (2, 'Kálium', 'mmol/l', 1),
  (3, 'Karbamid', 'mmol/l', 1),
  (4, 'Kreatinin', 'umol/l', 1),
  (5, 'Koleszterin', 'mmol/l', 1),
  (6, 'Triglicerid', 'mmol/l', 1),
  (7, 'GOT (ASAT)', 'U/l', 1),
  (8, 'GPT (ALAT)', 'U/l', 1),
  (9, 'Gamma-GT', 'U/l', 1),
  (10, 'Húgysav', 'umol/l', 1),
  (11, 'CRP', 'mg/l', 1),
  (12, 'Vércukor', 'mmol/l', 2),
  (13, 'HbA1c', '%', 2),
  (14, 'Protrombin (INR)', NULL, 3),
  (15, 'APTI', 's', 3),
  (16, 'TSH', 'mU/l', 4),
  (17, 'FT4', 'pmol/l', 4),
  (18, 'PSA', 'ng/ml', 5),
  (19, 'CEA', 'ng/ml', 5),
  (20, 'HBsAg', NULL, 6),
  (21, 'Anti-HCV', NULL, 6),
  (22, 'Digoxin', 'nmol/l', 7),
  (23, 'Vérsüllyedés', 'mm/h', 8),
  (24, 'Vizelet általános', NULL, 9),
  (25, 'Vizelet üledék', NULL, 9);
