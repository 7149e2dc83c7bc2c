-- BNO, the Hungarian edition of ICD-10: diagnosis codes and their names.
-- SAMPLE DATA ONLY: about thirty common codes so that the program can be tried; a practice
-- loads the full code table from its master-data dump.

CREATE TABLE BNO (
  BnoID VARCHAR(5) NOT NULL,            -- the code, five characters
  Nev VARCHAR(80) NULL,                 -- the name
  Neme CHAR(1) NULL,                    -- sex the code is limited to ("F" male, "N" female), else empty
  KorA INT NULL,                        -- lowest age the code is meant for, in years
  KorF INT NULL,                        -- highest age
  Kedvenc TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (BnoID),
  KEY bno_nev (Nev)
);

INSERT INTO BNO (BnoID, Nev, Neme, KorA, KorF) VALUES
  ('A09H0', 'Gastroenteritis és colitis fertőzéses eredettel', NULL, NULL, NULL),
  ('B0190', 'Bárányhimlő szövődmény nélkül', NULL, NULL, NULL),
  ('E1090', 'Inzulin-dependens diabetes mellitus szövődmények nélkül', NULL, NULL, NULL),
  ('E1190', 'Nem-inzulin-dependens diabetes mellitus szövődmények nélkül', NULL, NULL, NULL),
  ('E6690', 'Elhízás, k.m.n.', NULL, NULL, NULL),
  ('E7800', 'Tiszta hypercholesterinaemia', NULL, NULL, NULL),
  ('F3290', 'Depressziós epizód, k.m.n.', NULL, NULL, NULL),
  ('F4100', 'Pánikbetegség [epizodikus paroxysmalis szorongás]', NULL, NULL, NULL),
  ('H6690', 'Középfülgyulladás, k.m.n.', NULL, NULL, NULL),
  ('I10H0', 'Esszenciális (elsődleges) magas vérnyomás', NULL, NULL, NULL),
  ('I2510', 'Atherosclerotikus szívbetegség', NULL, NULL, NULL),
  ('I48H0', 'Pitvarfibrilláció és pitvari flattern', NULL, NULL, NULL),
  ('I6390', 'Agyi infarctus, k.m.n.', NULL, NULL, NULL),
  ('J00H0', 'Heveny orr-garatgyulladás [nátha]', NULL, NULL, NULL),
  ('J0290', 'Heveny garatgyulladás, k.m.n.', NULL, NULL, NULL),
  ('J0390', 'Heveny mandulagyulladás, k.m.n.', NULL, NULL, NULL),
  ('J0690', 'Heveny felső légúti fertőzés, k.m.n.', NULL, NULL, NULL),
  ('J1890', 'Tüdőgyulladás, k.m.n.', NULL, NULL, NULL),
  ('J2090', 'Heveny hörghurut, k.m.n.', NULL, NULL, NULL),
  ('J4490', 'Idült obstruktív tüdőbetegség, k.m.n.', NULL, NULL, NULL),
  ('J4590', 'Asthma, k.m.n.', NULL, NULL, NULL),
  ('K2100', 'Gastro-oesophagealis reflux betegség oesophagitisszel', NULL, NULL, NULL),
  ('K2950', 'Idült gastritis, k.m.n.', NULL, NULL, NULL),
  ('L2090', 'Atópiás dermatitis, k.m.n.', NULL, NULL, NULL),
  ('M1990', 'Arthrosis, k.m.n.', NULL, NULL, NULL),
  ('M5450', 'Derékfájás', NULL, NULL, NULL),
  ('N3900', 'Húgyúti fertőzés, lokalizáció megjelölése nélkül', NULL, NULL, NULL),
  ('N9500', 'Postmenopausalis vérzés', 'N', 40, NULL),
  ('N40H0', 'Prostata-hyperplasia', 'F', 40, NULL),
  ('R1040', 'Egyéb és k.m.n. hasi fájdalom', NULL, NULL, NULL),
  ('R5090', 'Láz, k.m.n.', NULL, NULL, NULL),
  ('R51H0', 'Fejfájás', NULL, NULL, NULL),
  ('S9340', 'A boka ficama és rándulása', NULL, NULL, NULL),
  ('U9990', 'Szűrővizsgálat, kóros eltérés nélkül', NULL, NULL, NULL),
  ('Z0000', 'Általános orvosi vizsgálat', NULL, NULL, NULL),
  ('Z2350', 'Tetanus elleni védőoltás szükségessége', NULL, NULL, NULL);
