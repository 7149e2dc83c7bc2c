-- The national catalogue of institutions a patient is referred to (master data, read only):
-- the nine-character code (fifth character "1": the institution admits the patient; sixth and
-- seventh "50": a laboratory), the name and the kind of care ("JAR" outpatient, "FEK" inpatient).
-- SAMPLE DATA ONLY: invented institutions and codes so that the institution picker can be
-- tried; a practice loads the real catalogue with its own master-data dump.
CREATE TABLE osszintezmeny (
  szkod VARCHAR(9) NOT NULL,
  szNev VARCHAR(120) NULL,
  tipus VARCHAR(3) NULL,
  KEY osszintezmeny_kod (szkod),
  KEY osszintezmeny_nev (szNev)
);

INSERT INTO osszintezmeny (szkod, szNev, tipus) VALUES
  ('010110100', 'Városi Kórház Belgyógyászati Osztály', 'FEK'),
  ('010120100', 'Városi Kórház Belgyógyászati Szakrendelés', 'JAR'),
  ('010125000', 'Városi Kórház Központi Laboratórium', 'JAR'),
  ('020210400', 'Dombvidéki Kórház Sebészeti Osztály', 'FEK'),
  ('020220400', 'Dombvidéki Kórház Sebészeti Szakrendelés', 'JAR'),
  ('030320500', 'Kertvárosi Szakrendelő Szemészet', 'JAR'),
  ('030325001', 'Kertvárosi Szakrendelő Laboratóriuma', 'JAR'),
  ('040420700', 'Bőr- és Nemibeteg Gondozó', 'JAR'),
  ('050510800', 'Megyei Kórház Szülészet-Nőgyógyászat', 'FEK'),
  ('060620900', 'Ideggyógyászati Szakrendelés', 'JAR'),
  ('070715000', 'Tüdőgyógyintézet Laboratóriuma', 'FEK'),
  ('080820300', 'Kerületi Fül-orr-gégészeti Rendelés', 'JAR');
