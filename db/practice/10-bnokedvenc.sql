-- Favourite BNO codes of the practice, kept by the BNO code search. No key: a code stored twice
-- does no harm, every list of favourites reads the codes with DISTINCT.
CREATE TABLE bnokedvenc (
  Bnoid VARCHAR(5) NULL,
  KEY bnokedvenc_bnoid (Bnoid)
);
