-- Demo master data for scripts/run, added to the sample master data of db/torzsek: the free
-- influenza vaccine the free-vaccination lists cover and the influenza diagnoses the tour types.
-- Not loaded by the tests' databases.
INSERT INTO olto_anyag (idOltoanyag, Termeknev, kotelezo, eletkorkod, modja, OENO) VALUES
  (14, 'Fluval AB', 0, NULL, 'im', '99904');

INSERT INTO oltasindikacio (indikacioAzon, oltas, Szoveg) VALUES
  ('15', 'Fluval AB', '60 év feletti személy'),
  ('16', 'Fluval AB', 'Krónikus szív- vagy tüdőbeteg');

-- Two influenza diagnoses for the tour's influenza count (which counts J0690 and J1000 to J1180).
-- Sample rows like the BNO rows of db/torzsek: a practice loads the full code table.
INSERT INTO BNO (BnoID, Nev, Neme, KorA, KorF) VALUES
  ('J1010', 'Influenza egyéb légúti tünetekkel, influenzavírus kimutatva', NULL, NULL, NULL),
  ('J1110', 'Influenza egyéb légúti tünetekkel, vírus kimutatása nélkül', NULL, NULL, NULL);
