; spoolyr.asm: SPOOLYR.COM, a test-only resident layer below the monitor that does a
; resident program's work under its own PSP between the foreground program's calls, as
; a print spooler does, and counts the monitor's write-outs (its opens of the log in its
; own work, known as CRITLAYR.COM knows it).
;   function 0DDh AL 0: switches to its own PSP (50h), duplicates handle 2 and closes
;                       the copy through INT 21h, and switches back
;   function 0DDh AL 1: AX = the write-outs so far
; Installed, it writes its PSP to standard output and closes that handle.
%include "testprog.inc"
%include "resident.inc"

FUNCTION        equ 0DDh

old_int21       dd 0
own_psp         dw 0
caller_psp      dw 0
write_outs      dw 0

hook:
        cmp ah, FUNCTION
        je .own
        cmp ah, 3Dh
        jne .pass
        call own_work
        jne .pass
        inc word [cs:write_outs]
.pass:
        jmp far [cs:old_int21]
.own:
        cmp al, 0
        je .work
        mov ax, [cs:write_outs]
        iret
.work:
        push ax
        push bx
        mov ah, 62h
        int 21h
        mov [cs:caller_psp], bx
        mov bx, [cs:own_psp]
        mov ah, 50h
        int 21h
        mov ah, 45h
        mov bx, 2
        int 21h
        jc .done
        mov bx, ax
        mov ah, 3Eh
        int 21h
.done:
        mov bx, [cs:caller_psp]
        mov ah, 50h
        int 21h
        pop bx
        pop ax
        iret

; own_work: ZF set when the current PSP lies at most 64 KB above the segment that
; INT 24h leads into: the monitor's own work. Changes: nothing else.
own_work:
        push ax
        push bx
        push es
        mov ax, 3524h
        pushf
        call far [cs:old_int21]
        mov ax, es
        push ax
        mov ah, 62h
        pushf
        call far [cs:old_int21]
        pop ax
        sub bx, ax
        cmp bx, 1000h
        sbb bx, bx
        inc bx
        pop es
        pop bx
        pop ax
        ret
resident_end:

main:
        mov [own_psp], cs
        mov si, tag
        call report_psp
        mov cx, [report_end]
        mov dx, report
        sub cx, dx
        mov bx, 1
        mov ah, 40h
        int 21h
        mov ah, 3Eh
        int 21h
        hook_int21_and_stay_resident

tag             db "SPOOL", 0
