/* The FreeType modules the browser build links: TrueType fonts (the sfnt
   tables and the TrueType driver with its bytecode hinting) drawn in gray.
   The program draws only its own TrueType faces, so the other drivers,
   the auto-hinter and the other renderers would never run. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
